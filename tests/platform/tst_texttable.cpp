#include "platform/TextTable.h"

#include <QtTest>
#include <optional>

class TestTextTable : public QObject {
    Q_OBJECT
private slots:
    void movedFromTableKeepsToItself_data();
    void movedFromTableKeepsToItself();
};

void TestTextTable::movedFromTableKeepsToItself_data() {
    QTest::addColumn<bool>("assigned");
    QTest::newRow("moved into a new table") << false;
    QTest::newRow("moved over a table") << true;
}

// Texts added to a table after it was moved from go into its own store: the
// new owner's texts stay as they were, and the old table works as an empty one.
void TestTextTable::movedFromTableKeepsToItself() {
    QFETCH(bool, assigned);
    TextTable source(2);
    const int row = source.addRow();
    source.set(row, 0, source.addCopy(u"first"));
    source.set(row, 1, source.add(QStringLiteral("kept")));

    std::optional<TextTable> made;
    if (assigned) {
        made.emplace(5);
        made->addRow();
        made->set(0, 0, made->addCopy(u"gone"));
        *made = std::move(source);
    } else {
        made.emplace(std::move(source));
    }
    TextTable& owner = *made;
    // The source's store had room after "first": none of it is the source's now.
    QCOMPARE(source.rows(), 0);
    QCOMPARE(source.textCount(), 1);
    QCOMPARE(source.viewAt(TextTable::Empty), QStringView());
    const TextTable::Index again = source.addCopy(u"XXXXXXXX");
    const TextTable::Index latin = source.addLatin1("YYYYYYYY", 8);
    QCOMPARE(source.viewAt(again), QStringView(u"XXXXXXXX"));
    QCOMPARE(source.viewAt(latin), QStringView(u"YYYYYYYY"));
    QCOMPARE(source.addRow(), 0);
    QCOMPARE(source.cols(), 2);

    QCOMPARE(owner.cols(), 2);
    QCOMPARE(owner.rows(), 1);
    QCOMPARE(owner.view(0, 0), QStringView(u"first"));
    QCOMPARE(owner.view(0, 1), QStringView(u"kept"));
    const TextTable::Index next = owner.addCopy(u"next");
    QCOMPARE(owner.viewAt(next), QStringView(u"next"));
    QCOMPARE(owner.view(0, 0), QStringView(u"first"));
    QCOMPARE(source.viewAt(again), QStringView(u"XXXXXXXX"));
}

QTEST_GUILESS_MAIN(TestTextTable)
#include "tst_texttable.moc"
