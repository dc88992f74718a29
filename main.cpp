#include "app/Main.h"
#include "app/data_store.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tolvanemark"));
    try {
        Main();
    } catch (const DbError& e) {
        QMessageBox::critical(nullptr, QStringLiteral("Tolvanemark"), e.description());
        return 1;
    }
    QLabel label(QStringLiteral("Database open. Office: %1").arg(shared().strEngOfficeName));
    label.setWindowTitle(QStringLiteral("Tolvanemark"));
    label.setMinimumSize(360, 80);
    label.show();
    return app.exec();
}
