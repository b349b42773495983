#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QRegularExpression>
#include <QTimer>
#include <QTranslator>
#include <functional>

#include "MatrixFiles.h"
#include "QtTranslations.h"
#include "WindowDriver.h"

namespace netrel::ui {
namespace {

using testing::WindowDriver;

// Qt's translations installed as at start in a Russian locale, for one test.
class RussianLocale {
  public:
    RussianLocale() {
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        translator_ = InstallQtTranslations(*QCoreApplication::instance(), QLocale());
    }
    ~RussianLocale() {
        delete translator_;
        QLocale::setDefault(previous_);
    }
    bool installed() const { return translator_ != nullptr; }

  private:
    QLocale previous_;
    QTranslator* translator_ = nullptr;
};

// What a user reads in a dialog besides the data it lists: its caption, labels, buttons and
// their tooltips, and the column headers of its views.
QStringList ShownTexts(QWidget* dialog) {
    QStringList texts{dialog->windowTitle()};
    for (QWidget* widget : dialog->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(dialog))
            continue;
        if (const auto* label = qobject_cast<QLabel*>(widget))
            texts << label->text();
        if (const auto* button = qobject_cast<QAbstractButton*>(widget))
            texts << button->text() << button->toolTip();
        if (const auto* header = qobject_cast<QHeaderView*>(widget); header && header->model()) {
            for (int section = 0; section < header->count(); ++section) {
                if (!header->isSectionHidden(section))
                    texts << header->model()->headerData(section, header->orientation()).toString();
            }
        }
    }
    return texts;
}

// The texts with a word in Latin letters, one line each; "OK" is the Russian button's word too.
std::string English(const QStringList& texts) {
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
    QStringList english;
    for (const QString& text : texts) {
        QString withoutOk = text;
        withoutOk.remove(QStringLiteral("OK"));
        if (withoutOk.contains(word))
            english << text;
    }
    return english.join('\n').toStdString();
}

// Runs the step, which opens a modal dialog, and gives the texts the dialog showed; the dialog
// is cancelled.
QStringList TextsOfDialog(const std::function<void()>& step) {
    QStringList texts;
    QTimer look;
    look.setInterval(10);
    QObject::connect(&look, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        texts = ShownTexts(dialog);
        dialog->reject();
    });
    look.start();
    step();
    return texts;
}

TEST(QtTranslations, QtsOwnDialogsSpeakRussianInARussianLocale) {
    RussianLocale russian;
    ASSERT_TRUE(russian.installed()) << "no Qt translation for Russian";
    WindowDriver w;
    MatrixFiles* files = w.form.files();
    for (QAction* action : {files->open, files->save, files->exportCsv}) {
        const QStringList texts = TextsOfDialog([action] { action->trigger(); });
        ASSERT_FALSE(texts.isEmpty()) << action->text().toStdString() << " opened no dialog";
        EXPECT_EQ(English(texts), "") << action->text().toStdString();
    }
    // The error box's message is the program's own, in English; its buttons are Qt's.
    w.typeInto(w.form.Edit1, "abc");
    w.click(w.form.BitBtn1);
    ASSERT_EQ(w.boxes.boxes().size(), 1u);
    EXPECT_EQ(English(w.boxes.boxes()[0].buttons), "");
}

}  // namespace
}  // namespace netrel::ui
