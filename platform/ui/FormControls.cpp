#include "platform/ui/FormControls.h"

#include "controls/XPButton.h"
#include "platform/DbError.h"
#include "platform/ui/LegacyFont.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/Twips.h"

#include <QWidget>

namespace FormControls {

void placeWidget(QWidget* control, const char* name, int left, int top, int width, int height) {
    control->setObjectName(QLatin1String(name));
    control->setGeometry(Twips::rect(left, top, width, height));
}

XPButton* legacyButton(QWidget* parent, const char* name, const QString& caption, double points) {
    auto* b = new XPButton(parent);
    b->setObjectName(QLatin1String(name));
    LegacyFont::setCaption(b, caption, LegacyFont::fontasy(), points, true);
    return b;
}

bool run(const std::function<Outcome()>& command) {
    try {
        const Outcome o = command();
        prompts().message(o.message, o.plain ? Prompts::Icon::None : Prompts::Icon::Information);
        return o.ok;
    } catch (const DbError& e) {
        prompts().message(e.description());
        return false;
    }
}

} // namespace FormControls
