/*
 * Read-only ration detail view. openFor takes the registry's window, refills it from the request,
 * sets the year and month boxes to the request's texts and shows it. fill starts a fresh split,
 * loads the place names and the office, and opens the office row with the request's days. It then
 * lays the employee's stored rows for that month over it.
 */
#include "ration/ui/frmDisplayMultipleRationInfo.h"

#include "platform/ui/DataStore.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/WindowRegistry.h"
#include "platform/ui/YearMonthBoxes.h"
#include "ration/RationSplitStore.h"
#include "ration/ui/RationSplitRows.h"
#include "store/StoredForms.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// The split's messages appear as information prompts.
void inform(const QString& text) {
    prompts().message(text, Prompts::Icon::Information);
}

} // namespace

frmDisplayMultipleRationInfo::frmDisplayMultipleRationInfo() : m_split(inform) {
    setObjectName(QStringLiteral("frmDisplayMultipleRationInfo"));
    setWindowTitle(QStringLiteral("Ration Detail"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    m_rows = new RationSplitRows(this);
    // Locked for good, and nothing here listens to the rows' signals.
    m_rows->setLocked(true);
    YearMonthBoxes::Design design;
    design.year = QStringLiteral("2073");
    design.typedMonth = true;
    const YearMonthBoxes period(this, design);
    txt_Year = period.yearBox();
    txt_Year->setReadOnly(true);
    cmbEngMonth = period.monthList();
    cmbEngMonth->setEnabled(false);
    auto* monthRow = new QHBoxLayout;
    period.addTo(monthRow);
    monthRow->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(monthRow);
    layout->addWidget(m_rows);
    resize(sizeHint().expandedTo(QSize(560, 260)));
}

void frmDisplayMultipleRationInfo::openFor(const RationWindowHooks::DetailRequest& request) {
    auto* view = WindowRegistry::window<frmDisplayMultipleRationInfo>();
    // With no window from the registry, nothing is filled or shown.
    if (!view)
        return;
    view->fill(request);
    view->txt_Year->setText(request.year);
    view->cmbEngMonth->setEditText(request.monthName);
    WindowRegistry::show<frmDisplayMultipleRationInfo>();
}

void frmDisplayMultipleRationInfo::fill(const RationWindowHooks::DetailRequest& request) {
    // A fresh split, so nothing of the previous request's rows survives.
    m_split = RationSplit(inform);
    guarded([&] {
        const RationSplitStore::PlaceList places = RationSplitStore::places(db());
        m_rows->setPlaceNames(places.names);
        const RationSplitStore::Office office = RationSplitStore::office(db());
        m_rows->setOfficeName(office.name);
        m_split.openOffice(office.rate, request.rationDays);
        // The office row is shown before the stored rows are read. The show after the guarded
        // block then displays whatever the split holds when the block ends.
        m_rows->show(m_split);
        RationSplitStore::fillRows(
            m_split,
            RationSplitStore::byPersonalNumber(db(), request.personalNumber,
                                               GetMonthNumber(request.monthName), request.year),
            places);
    });
    m_rows->show(m_split);
}
