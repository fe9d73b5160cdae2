/*
 * Builds message boxes from alert requests without showing them, and checks the icon, texts,
 * buttons and text format each box ends up with.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include "platform/ui/MessageBoxAlerts.h"

using namespace tavrin;

namespace {

// Pairs each button's text with its answer and sorts by the answer, because the order in which a
// box lists its buttons need not be the order of the request.
std::vector<std::pair<QString, int>> buttons(const QMessageBox& box) {
    std::vector<std::pair<QString, int>> found;
    for (QAbstractButton* button : box.buttons()) found.emplace_back(button->text(), button->property("alertAnswer").toInt());
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    return found;
}

}  // namespace

TEST(MessageBoxAlerts, ShowsTheApplicationImageTextsAndButtonsInOrder) {
    const auto box = MessageBoxAlerts::makeBox(AlertRequest{AlertRequest::Style::warning, "TavrinIcon", "Message", "Details", {"Continue Copying", "Cancel"}});
    EXPECT_FALSE(QPixmap(":/TavrinIcon").isNull());
    EXPECT_FALSE(box->iconPixmap().isNull());
    EXPECT_EQ(box->text(), "Message");
    EXPECT_EQ(box->informativeText(), "Details");
    EXPECT_EQ(buttons(*box), (std::vector<std::pair<QString, int>>{{"Continue Copying", 0}, {"Cancel", 1}}));
    // The first button answers Return, while Cancel answers Escape although it comes second.
    EXPECT_EQ(box->defaultButton()->text(), "Continue Copying");
    EXPECT_EQ(box->escapeButton()->text(), "Cancel");
}

TEST(MessageBoxAlerts, NoButtonsMeansOneOk) {
    const auto box = MessageBoxAlerts::makeBox(AlertRequest{AlertRequest::Style::informational, "TavrinIcon", "Done", {}, {}});
    ASSERT_EQ(box->buttons().size(), 1);
    // The added OK button answers 0, as a first requested button would.
    EXPECT_EQ(box->buttons().front()->property("alertAnswer").toInt(), 0);
    EXPECT_EQ(box->standardButton(box->buttons().front()), QMessageBox::Ok);
}

TEST(MessageBoxAlerts, TextsFromFileNamesAreNeverReadAsMarkup) {
    const auto box = MessageBoxAlerts::makeBox(AlertRequest{AlertRequest::Style::warning, "TavrinIcon", "“<b>x</b>.txt” could not be renamed.", "<img src=x> <a href=y>z</a>", {}});
    // QLabel guesses the format by default and would render these texts as rich text, so every
    // label holding a "<" must be set to plain text.
    for (const QLabel* label : box->findChildren<QLabel*>()) {
        if (label->text().contains(QLatin1Char('<'))) {
            EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().toStdString();
        }
    }
}
