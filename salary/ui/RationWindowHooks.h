#pragma once

#include <QString>

// The ration windows the salary window opens: the monthly payment sheet and
// the detail view of one row's ration. They belong to the ration feature,
// which installs its openers here at start; until then nothing opens.
namespace RationWindowHooks {

// The row a detail view is opened for.
struct DetailRequest {
    QString personalNumber;
    QString rationDays;
    QString monthName;
    QString year;
};

using OpenPayment = void (*)();
using OpenDetail = void (*)(const DetailRequest&);
void install(OpenPayment payment, OpenDetail detail);

void openPayment();
void openDetail(const DetailRequest& request);

} // namespace RationWindowHooks
