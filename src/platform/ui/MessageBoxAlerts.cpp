#include "platform/ui/MessageBoxAlerts.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include "utilities/Dispatch.h"

// The resources live in a static library: they must be registered before the first lookup.
// Registration declares a function, so it must stand outside any namespace.
static void registerResources() {
    static const bool registered = [] {
        Q_INIT_RESOURCE(resources);
        return true;
    }();
    (void)registered;
}

namespace tavrin {

namespace {
// Each button knows the index of its text in the request, whatever order the box lays them out in.
constexpr const char* kAnswer = "alertAnswer";
}  // namespace

std::unique_ptr<QMessageBox> MessageBoxAlerts::makeBox(const AlertRequest& request) {
    registerResources();
    auto box = std::make_unique<QMessageBox>();
    // Messages carry file names: shown as they are, never read as markup.
    box->setTextFormat(Qt::PlainText);
    box->setText(request.message);
    box->setInformativeText(request.informativeText);
    // The box makes the details' label itself and lets it guess the format.
    if (auto* details = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"))) {
        details->setTextFormat(Qt::PlainText);
    }
    switch (request.style) {
    case AlertRequest::Style::warning: box->setIcon(QMessageBox::Warning); break;
    case AlertRequest::Style::informational: box->setIcon(QMessageBox::Information); break;
    case AlertRequest::Style::critical: box->setIcon(QMessageBox::Critical); break;
    }
    if (!request.iconName.isEmpty()) {
        const QPixmap image(QStringLiteral(":/") + request.iconName);
        if (!image.isNull()) box->setIconPixmap(image.scaled(64, 64, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    if (request.buttons.isEmpty()) {
        QPushButton* ok = box->addButton(QMessageBox::Ok);
        ok->setProperty(kAnswer, 0);
        box->setDefaultButton(ok);
        return box;
    }
    for (qsizetype i = 0; i < request.buttons.size(); ++i) {
        QPushButton* button = box->addButton(request.buttons[i], i == 0 ? QMessageBox::AcceptRole : QMessageBox::RejectRole);
        button->setProperty(kAnswer, int(i));
        if (i == 0) box->setDefaultButton(button);
        if (i == request.buttons.size() - 1) box->setEscapeButton(button);
    }
    return box;
}

int MessageBoxAlerts::run(const AlertRequest& request) {
    int answer = -1;
    Dispatch::onMainAndWait([&] {
        const auto box = makeBox(request);
        box->exec();
        if (QAbstractButton* clicked = box->clickedButton()) answer = clicked->property(kAnswer).toInt();
    });
    return answer;
}

}  // namespace tavrin
