#include <gtest/gtest.h>

#include <QDir>

#include "WindowDriver.h"

// Pictures of the window at start, in the prompt state and with the probability table of a
// ring of five vertices, for review.
namespace netrel::ui {
namespace {

void Save(QWidget& window, const QString& name) {
    QDir().mkpath(NETREL_SCREENSHOT_DIR);
    const QString path = QString(NETREL_SCREENSHOT_DIR) + "/" + name + ".png";
    ASSERT_TRUE(window.grab().save(path)) << path.toStdString();
}

TEST(Screenshots, StartPromptAndResult) {
    testing::WindowDriver w;
    Save(w.form, "1-start");
    w.enterGraph(5, {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 1}});
    w.click(w.form.BitBtn3);
    w.typeInto(w.form.Edit2, "0,9");
    Save(w.form, "2-prompt");
    w.click(w.form.Button2);
    Save(w.form, "3-result");
    EXPECT_EQ(w.cell(3, 1), "0,81");
}

}  // namespace
}  // namespace netrel::ui
