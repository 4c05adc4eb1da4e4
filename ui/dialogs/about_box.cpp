/*
 * Builds the about box as a fixed-size dialog holding an icon, labels, an etched separator and an
 * OK button, each placed in twips converted to pixels. AddLabel and AddLine give every child an
 * object name and a fixed palette colour. ShowAboutBox builds one on the stack and runs it until
 * it is closed.
 */
#include "ui/dialogs/about_box.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStringList>

#include "ui/common/app_icon.h"
#include "ui/common/controls.h"
#include "ui/common/twips.h"

namespace {

const char kTitle[] = "Pairlet";

const char kFeedback[] =
    "不具合のご報告、ご意見、ご要望などがありましたら、下記のメールアドレスまでお寄せください。";

const char* const kContactLines[] = {
    "--------------------------------------",
    "Pairlet 開発チーム",
    "pairlet-team@example.org",
    "--------------------------------------",
};

// Makes a label aligned to the top left whose text is black whatever the style's palette says. The
// object name lets findChild reach it.
QLabel* AddLabel(QWidget* parent, const char* name, const QString& text, const QRect& place) {
  QLabel* label = MakeLabel(parent, text, place);
  label->setObjectName(name);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, Qt::black);
  label->setPalette(palette);
  return label;
}

// A straight line drawn as a filled strip of one colour.
void AddLine(QWidget* parent, const char* name, const QRect& strip, const QColor& colour) {
  auto* line = new QWidget(parent);
  line->setObjectName(name);
  line->setGeometry(strip);
  line->setAutoFillBackground(true);
  QPalette palette = line->palette();
  palette.setColor(QPalette::Window, colour);
  line->setPalette(palette);
}

}  // namespace

AboutBox::AboutBox(QWidget* parent) : QDialog(parent) {
  setObjectName("frmAbout");
  // CustomizeWindowHint with only the title and close hints leaves no minimize or maximize
  // buttons; the fixed-size hint also drops the resize border on Windows.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(TwipsSize(5730, 3555));
  setWindowTitle(QString(kTitle) + "のﾊﾞｰｼﾞｮﾝ情報");

  auto* icon = new QLabel(this);
  icon->setObjectName("picIcon");
  icon->setGeometry(TwipsRect(240, 240, 540, 540));
  icon->setPixmap(AppIcon().pixmap(TwipsSize(540, 540)));

  QLabel* title = AddLabel(this, "lblTitle", kTitle, TwipsRect(1050, 240, 3885, 480));
  QFont titleFont = title->font();
  titleFont.setPointSizeF(titleFont.pointSizeF() * 1.6);
  titleFont.setBold(true);
  title->setFont(titleFont);

  AddLabel(this, "lblVersion", QString("ﾊﾞｰｼﾞｮﾝ ") + PAIRLET_VERSION,
           TwipsRect(1050, 780, 3885, 225));
  QLabel* feedback =
      AddLabel(this, "lblDescription(0)", kFeedback, TwipsRect(1020, 1080, 3945, 390));
  // Wrapping lets the long feedback sentence run over several lines inside its 3945-by-390-twip
  // box instead of running off its right edge.
  feedback->setWordWrap(true);
  QStringList contact;
  // The lines are read as UTF-8 and joined with newlines into one block, which is then centred.
  for (const char* line : kContactLines) contact << QString::fromUtf8(line);
  AddLabel(this, "lblDescription(1)", contact.join('\n'), TwipsRect(1260, 1500, 3165, 870))
      ->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

  // The etched separator: a grey line with a white one just below it.
  AddLine(this, "Line1(1)",
          QRect(TwipsToPixels(90), TwipsToPixels(2445), TwipsToPixels(5654 - 90), 1),
          QColor(128, 128, 128));
  // Lies one pixel below the grey line, is two pixels tall and starts 15 twips further right, so
  // the white shows as a highlight under the grey.
  AddLine(this, "Line1(0)",
          QRect(TwipsToPixels(105), TwipsToPixels(2445) + 1, TwipsToPixels(5654 - 105), 2),
          Qt::white);

  AddLabel(this, "lblDisclaimer", QString(), TwipsRect(255, 2625, 3870, 825));

  auto* ok = new QPushButton("OK", this);
  ok->setObjectName("cmdOK");
  ok->setGeometry(TwipsRect(4260, 2625, 1310, 345));
  ok->setDefault(true);  // Enter; Esc closes any dialog
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);

  // Sits at a fixed offset of 2340 by 1935 twips from the primary screen's top-left corner rather
  // than over parent. With no primary screen it is not moved.
  if (QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->geometry().topLeft() + QPoint(TwipsToPixels(2340), TwipsToPixels(1935)));
}

// The result of exec is dropped, since both OK and Esc only close the box.
void ShowAboutBox(QWidget* parent) {
  AboutBox box(parent);
  box.exec();
}
