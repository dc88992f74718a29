/*
 * Holds the two openers that install stores; openPayment and openDetail call them when set and do
 * nothing while they are null.
 */
#include "salary/ui/RationWindowHooks.h"

namespace RationWindowHooks {

namespace {
OpenPayment g_payment = nullptr;
OpenDetail g_detail = nullptr;
} // namespace

void install(OpenPayment payment, OpenDetail detail) {
    g_payment = payment;
    g_detail = detail;
}

void openPayment() {
    if (g_payment)
        g_payment();
}

void openDetail(const DetailRequest& request) {
    if (g_detail)
        g_detail(request);
}

} // namespace RationWindowHooks
