// Every form and box of the program, shown over the window at 640 x 480 and
// at 1920 x 1080: each text lies whole inside its widget, no two texts run
// into each other, and the box lies inside the window. With
// ZEP_SCREENSHOT_DIR set, each box is also saved there as a picture.
#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
#include <QStyle>
#include <cstdlib>

#include "app/info_screens.h"
#include "app/session.h"
#include "core/text_catalogue.h"
#include "files/csv_form.h"
#include "files/file_selection.h"
#include "link/link_settings.h"
#include "platform/os.h"
#include "platform/qt/file_picker_dialog.h"
#include "platform/qt/form_dialog.h"
#include "platform/qt/status_boxes.h"
#include "synth/formula_form.h"
#include "synth/math_form.h"
#include "tests/qt/qt_screen.h"

namespace {

struct PlacedText {
  QString text;
  QRect rect;  // where the text is drawn, in the box's pixels
  QRect room;  // the widget's room for it
};

QString Plain(QString text) { return text.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove('&').replace('\x01', '&'); }

// Where a label or button draws its text within the box.
std::optional<PlacedText> TextOf(QWidget* widget, QWidget* box) {
  const QFontMetrics metrics(widget->font());
  const QRect room(widget->mapTo(box, QPoint(0, 0)), widget->size());
  if (auto* label = qobject_cast<QLabel*>(widget)) {
    if (label->text().isEmpty()) return std::nullopt;
    const QString text = label->buddy() != nullptr ? Plain(label->text()) : label->text();
    const QRect contents = label->contentsRect().translated(room.topLeft());
    const QRect needed = metrics.boundingRect(QRect(0, 0, 10000, 10000), Qt::TextExpandTabs, text);
    return PlacedText{text, QStyle::alignedRect(Qt::LeftToRight, label->alignment(), needed.size(), contents), contents};
  }
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    if (button->text().isEmpty()) return std::nullopt;
    const QString text = Plain(button->text());
    const QSize needed(metrics.horizontalAdvance(text), metrics.height());
    if (qobject_cast<QRadioButton*>(button) != nullptr || qobject_cast<QCheckBox*>(button) != nullptr) {
      const int indicator = button->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) +
                            button->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing);
      const QRect after = room.adjusted(indicator, 0, 0, 0);
      return PlacedText{text, QStyle::alignedRect(Qt::LeftToRight, Qt::AlignLeft | Qt::AlignVCenter, needed, after),
                        after};
    }
    return PlacedText{text, QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, needed, room), room};
  }
  return std::nullopt;
}

void ExpectTextsFit(QWidget* box, const QRect& window, const std::string& name) {
  SCOPED_TRACE(name);
  ASSERT_NE(box, nullptr);
  std::vector<PlacedText> texts;
  for (QWidget* widget : box->findChildren<QWidget*>()) {
    if (!widget->isVisibleTo(box)) continue;
    if (const std::optional<PlacedText> text = TextOf(widget, box)) texts.push_back(*text);
    // A bar is room no text may take, its own percentage included.
    if (auto* bar = qobject_cast<QProgressBar*>(widget)) {
      EXPECT_FALSE(bar->isTextVisible()) << "the percentage is drawn over the bar";
      const QRect room(bar->mapTo(box, QPoint(0, 0)), bar->size());
      texts.push_back({QStringLiteral("(the bar)"), room, room});
    }
  }
  EXPECT_FALSE(texts.empty());
  for (const PlacedText& text : texts) {
    EXPECT_TRUE(text.room.contains(text.rect)) << "cut: \"" << text.text.toStdString() << "\"";
    EXPECT_TRUE(box->rect().contains(text.rect)) << "outside the box: \"" << text.text.toStdString() << "\"";
  }
  // Neither the texts nor the widgets that hold them (which take the clicks
  // on them) overlap.
  for (size_t i = 0; i < texts.size(); ++i) {
    for (size_t j = i + 1; j < texts.size(); ++j) {
      EXPECT_FALSE(texts[i].room.intersects(texts[j].room))
          << "\"" << texts[i].text.toStdString() << "\" runs into \"" << texts[j].text.toStdString() << "\"";
    }
  }
  const QRect placed = box->isWindow() ? box->frameGeometry() : QRect(box->mapToGlobal(QPoint(0, 0)), box->size());
  EXPECT_TRUE(window.contains(placed)) << "the box leaves the window";
  if (const char* directory = std::getenv("ZEP_SCREENSHOT_DIR")) {
    QDir().mkpath(directory);
    box->grab().save(QString::fromUtf8(directory) + "/" + QString::fromStdString(name) + ".png");
  }
}

// The texts painted in a form laid out in pixels fit its width.
void ExpectPaintedTextsFit(const Form& form, const QFont& font) {
  const QFontMetrics metrics(font);
  for (const FormText& text : form.description.texts) {
    EXPECT_LE(text.x + metrics.horizontalAdvance(QString::fromStdString(text.text)), form.description.width)
        << form.description.title << ": " << text.text;
  }
}

struct Size {
  int width;
  int height;
};

class BoxFit : public ::testing::TestWithParam<Size> {
 protected:
  // 640 x 480 is the plot the window is fitted to; larger sizes are the
  // window's own.
  BoxFit() : session(screen.toolkit, screen.canvas, os) {
    if (GetParam().width > 640) screen.window.resize(GetParam().width, GetParam().height);
    QCoreApplication::processEvents();
  }
  std::string Named(const std::string& what) const {
    return what + "_" + std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height);
  }
  QRect Window() const { return screen.window.frameGeometry(); }

  // Runs a modal call, checks its box while it is open, then leaves it by Esc.
  void WhileOpen(const std::string& name, const std::function<void()>& call) {
    Watchdog watchdog;
    Later([&] {
      ExpectTextsFit(ActiveBox(), Window(), Named(name));
      Press(Qt::Key_Escape);
    });
    call();
  }

  void Shown(const std::string& name, Form& form) {
    screen.toolkit.ShowForm(form, -1, -1);
    QCoreApplication::processEvents();
    ExpectTextsFit(screen.toolkit.ShownForm(form), Window(), Named(name));
    ExpectPaintedTextsFit(form, screen.toolkit.ShownForm(form)->font());
    screen.toolkit.HideForm(form);
  }

  StatusBox* OpenStatusBox() {
    // StatusBox has no meta-object of its own, so findChildren cannot tell it.
    StatusBox* open = nullptr;
    for (QObject* child : screen.window.View().children()) {
      if (auto* box = dynamic_cast<StatusBox*>(child)) open = box;
    }
    return open;
  }

  QtScreen screen;
  PosixOs os;
  Session session;
};

TEST_P(BoxFit, MessageBoxesAndPrompts) {
  Toolkit& toolkit = screen.toolkit;
  WhileOpen("message_box", [&] {
    ShowBox(toolkit, BoxOf(BoxId::ZoomRange, {"16300"}), 100, 50);
  });
  WhileOpen("warning_box", [&] { ShowBox(toolkit, BoxId::AsciiUnchecked); });
  WhileOpen("confirmation", [&] { toolkit.AskConfirmation(BoxId::Unnamed, -1, -1, "Warning:", "Discard the edits?"); });
  std::string buffer = "100";
  WhileOpen("prompt", [&] {
    const Prompt prompt = PromptOf(PromptId::SegmentStart, 16299);
    toolkit.PromptText(prompt.id, -1, -1, prompt.text, buffer, 8);
  });
}

TEST_P(BoxFit, PointTable) {
  std::vector<std::string> labels, texts;
  for (int i = 16200; i < 16300; ++i) {
    labels.push_back(std::to_string(i));
    texts.push_back("-4.9999");
  }
  int focus = 0;
  WhileOpen("point_table", [&] { EditTable(screen.toolkit, TableId::Points, labels, texts, focus); });
}

TEST_P(BoxFit, WaitBoxesAndMeters) {
  Toolkit& toolkit = screen.toolkit;
  OpenWait(toolkit, WaitId::SendingData);
  toolkit.UpdateWaitBox(100);
  ExpectTextsFit(OpenStatusBox(), Window(), Named("wait_box"));
  toolkit.CloseWaitBox();
  OpenCancellableWait(toolkit, WaitId::SendingData);
  toolkit.UpdateWaitBox(42);
  ExpectTextsFit(OpenStatusBox(), Window(), Named("cancellable_wait_box"));
  toolkit.StopWaitBox(WaitId::StoppingDownload, WaitText(WaitId::StoppingDownload), "");
  toolkit.UpdateWaitBox(10);
  ExpectTextsFit(OpenStatusBox(), Window(), Named("stopping_wait_box"));
  toolkit.CloseWaitBox();
  const int meter = OpenMeter(toolkit, MeterId::DcSegment);
  toolkit.UpdateProgressMeter(meter, 50);
  ExpectTextsFit(OpenStatusBox(), Window(), Named("progress_meter"));
  toolkit.CloseProgressMeter(meter);
}

TEST_P(BoxFit, Forms) {
  Shown("link_form", session.link.linkForm);
  Shown("trigger_form", session.link.triggerForm);
  Shown("trigger_button_form", session.link.triggerButtonForm);
  Shown("math_form", session.synth.mathForm);
  Form formula = MakeFormulaForm();
  Shown("formula_form", formula);
  Form csv = MakeCsvForm();
  Shown("csv_form", csv);
  Form about = MakeAboutForm();
  Shown("about_form", about);
}

TEST_P(BoxFit, FilePicker) {
  screen.toolkit.ShowFilePicker(PickerId::Files, "*.wav", {"a_rather_long_waveform_name.wav", "new.wav", "sine.wav"});
  QCoreApplication::processEvents();
  ExpectTextsFit(screen.toolkit.ShownPicker(), Window(), Named("file_picker"));
  screen.toolkit.HideFilePicker();
}

INSTANTIATE_TEST_SUITE_P(Sizes, BoxFit, ::testing::Values(Size{640, 480}, Size{1920, 1080}),
                         [](const ::testing::TestParamInfo<Size>& size) {
                           return std::to_string(size.param.width) + "x" + std::to_string(size.param.height);
                         });

}  // namespace
