// tolvanemark-bench: prints one line per figure and register size, e.g.
//   payrun_store n=10000 ms=412.5 peak_mb=61
//   sqlite_baseline n=10000 ms=150.2
//   payrun_ratio n=10000 ms=412.5 baseline_ms=150.2 ratio=2.75
//   payrun_floor n=10000 ms=70.1 floor_ms=48.3 ratio=1.45
// Options: --sizes 100,1000 limits the register sizes (default 100,1000,10000);
// --large adds 100,000 employees for the figures that a large ministry's
// register tests (payrun_store, payrun_history, payrun_grid, sqlite_baseline,
// payrun_ratio, payrun_floor, register_load, export_receipt, tax_report,
// export_cit); --figure NAME measures that figure alone, at those sizes, or
// at one size with --n N.
#include "Bench.h"

#include "platform/MemoryTuning.h"

#include <QApplication>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <sys/resource.h>

namespace Bench {

void payrunStore(Figure& f);
void payrunRerun(Figure& f);
void payrunHistory(Figure& f);
void payrunGrid(Figure& f);
void sqliteBaseline(Figure& f);
void payrunRatio(Figure& f);
void payrunFloor(Figure& f);
void registerLoad(Figure& f);
void exportReceipt(Figure& f);
void exportBank(Figure& f);
void olderSheet(Figure& f);
void exportOlderSheet(Figure& f);
void taxReport(Figure& f);
void exportTaxReport(Figure& f);
void schedulePf(Figure& f);
void exportCit(Figure& f);
void rationSheet(Figure& f);
void exportRation(Figure& f);
void staffReorder(Figure& f);

std::vector<FigureDef> allFigures() {
    return {
        {QStringLiteral("payrun_store"), true, payrunStore, true},
        {QStringLiteral("payrun_rerun"), true, payrunRerun},
        {QStringLiteral("payrun_history"), true, payrunHistory, true},
        {QStringLiteral("payrun_grid"), true, payrunGrid, true},
        {QStringLiteral("sqlite_baseline"), false, sqliteBaseline, true},
        {QStringLiteral("payrun_ratio"), false, payrunRatio, true},
        {QStringLiteral("payrun_floor"), false, payrunFloor, true},
        {QStringLiteral("register_load"), false, registerLoad, true},
        {QStringLiteral("export_receipt"), true, exportReceipt, true},
        {QStringLiteral("export_bank"), true, exportBank},
        {QStringLiteral("older_sheet"), true, olderSheet},
        {QStringLiteral("export_older_sheet"), true, exportOlderSheet},
        {QStringLiteral("tax_report"), true, taxReport, true},
        {QStringLiteral("export_tax_report"), true, exportTaxReport},
        {QStringLiteral("schedule_pf"), true, schedulePf},
        {QStringLiteral("export_cit"), true, exportCit, true},
        {QStringLiteral("ration_sheet"), true, rationSheet},
        {QStringLiteral("export_ration"), true, exportRation},
        {QStringLiteral("staff_reorder"), false, staffReorder},
    };
}

} // namespace Bench

namespace {

// Peak resident size of this process in MB.
long peakMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

const char* const kUsage =
    "usage: tolvanemark-bench [--sizes 100,1000,10000] [--large] [--figure NAME [--n N]]\n";

int refuse(const QString& why) {
    std::fprintf(stderr, "tolvanemark-bench: %s\n%s", qPrintable(why), kUsage);
    return 2;
}

// The value after an option, when one follows it.
std::optional<QString> valueAfter(const QStringList& args, qsizetype option) {
    if (option + 1 >= args.size() || args.at(option + 1).startsWith(QLatin1String("--")))
        return std::nullopt;
    return args.at(option + 1);
}

// A count of employees: a whole number from 1 up.
std::optional<int> employees(const QString& text) {
    bool ok = false;
    const int n = text.toInt(&ok);
    return ok && n > 0 ? std::optional<int>(n) : std::nullopt;
}

int measureOne(const QString& name, int n) {
    for (const Bench::FigureDef& def : Bench::allFigures()) {
        if (def.name != name)
            continue;
        Bench::Env env;
        Bench::Figure f;
        f.n = n;
        def.measure(f);
        QString line = QStringLiteral("%1 n=%2 ms=%3").arg(name).arg(n).arg(f.ms, 0, 'f', 1);
        if (def.reportPeak)
            line += QStringLiteral(" peak_mb=%1").arg(peakMb());
        line += f.extra;
        std::printf("%s\n", qPrintable(line));
        return 0;
    }
    std::fprintf(stderr, "unknown figure %s\n", qPrintable(name));
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    MemoryTuning::keepLargeBlocks(); // as the program does
    // Figures that fill windows do it offscreen, wherever the program runs.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const qsizetype figureArg = args.indexOf(QStringLiteral("--figure"));
    const qsizetype nArg = args.indexOf(QStringLiteral("--n"));
    std::optional<QString> figure;
    if (figureArg > 0) {
        figure = valueAfter(args, figureArg);
        if (!figure)
            return refuse(QStringLiteral("--figure needs the name of a figure"));
        const std::vector<Bench::FigureDef> all = Bench::allFigures();
        if (std::none_of(all.begin(), all.end(),
                         [&](const Bench::FigureDef& def) { return def.name == *figure; }))
            return refuse(QStringLiteral("unknown figure %1").arg(*figure));
    }
    if (nArg > 0) {
        const std::optional<int> n = employees(valueAfter(args, nArg).value_or(QString()));
        if (!n)
            return refuse(QStringLiteral("--n needs a number of employees"));
        // Without a figure it would measure them all, at other sizes.
        if (!figure)
            return refuse(QStringLiteral("--n measures one figure: name it with --figure"));
        return measureOne(*figure, *n);
    }

    QList<int> sizes = {100, 1000, 10000};
    const qsizetype sizesArg = args.indexOf(QStringLiteral("--sizes"));
    if (sizesArg > 0) {
        sizes.clear();
        for (const QString& s : valueAfter(args, sizesArg).value_or(QString()).split(u',')) {
            const std::optional<int> n = employees(s);
            if (!n)
                return refuse(QStringLiteral("--sizes needs numbers of employees, as 100,1000"));
            sizes << *n;
        }
    }
    const bool large = args.contains(QStringLiteral("--large"));
    // Each measurement in a fresh process, so that peak_mb is its own.
    int status = 0;
    for (const Bench::FigureDef& def : Bench::allFigures()) {
        if (figure && def.name != *figure)
            continue;
        QList<int> figureSizes = sizes;
        if (large && def.large)
            figureSizes << 100000;
        if (figure) {
            QStringList shown;
            for (int n : figureSizes)
                shown << QString::number(n);
            std::fprintf(stderr, "tolvanemark-bench: %s at n=%s\n", qPrintable(*figure),
                         qPrintable(shown.join(QLatin1Char(','))));
        }
        for (int n : figureSizes) {
            QProcess child;
            child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            child.start(
                QCoreApplication::applicationFilePath(),
                {QStringLiteral("--figure"), def.name, QStringLiteral("--n"), QString::number(n)});
            child.waitForFinished(-1);
            std::fputs(child.readAllStandardOutput().constData(), stdout);
            std::fflush(stdout);
            if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
                status = 1;
        }
    }
    return status;
}
