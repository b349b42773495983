#pragma once

#include <QString>
#include <QTest>
#include <QWidget>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>

namespace netrel::ui::testing {

// How many random actions a session runs, from which seed. NETREL_RANDOM_ACTIONS=<count> runs
// that many from a fresh random seed, printed so that a failing run can be repeated with
// NETREL_RANDOM_SEED=<seed>.
struct RandomRun {
    int actions;
    unsigned seed;
};

inline RandomRun RandomRunOf(const char* what, int actions) {
    RandomRun run{actions, 20261215};
    if (const char* count = std::getenv("NETREL_RANDOM_ACTIONS")) {
        run.actions = std::atoi(count);
        run.seed = std::random_device()();
    }
    if (const char* given = std::getenv("NETREL_RANDOM_SEED"))
        run.seed = static_cast<unsigned>(std::strtoul(given, nullptr, 10));
    std::cout << what << ": " << run.actions << ", seed " << run.seed << std::endl;
    return run;
}

// Types the text key by key; a character beyond ASCII arrives as a key event carrying it.
inline void TypeText(QWidget* widget, const std::string& text) {
    for (const QChar c : QString::fromStdString(text)) {
        if (c.unicode() < 128)
            QTest::keyClick(widget, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

}  // namespace netrel::ui::testing
