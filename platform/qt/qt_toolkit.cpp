#include "platform/qt/qt_toolkit.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMimeData>
#include <utility>

#include "platform/control_text.h"
#include "platform/qt/file_picker_dialog.h"
#include "platform/qt/form_dialog.h"
#include "platform/qt/main_window.h"
#include "platform/qt/menu_bar_runner.h"
#include "platform/qt/message_boxes.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/status_boxes.h"
#include "platform/qt/table_dialog.h"

QtToolkit::QtToolkit(MainWindow& window)
    : window_(window), menus_(new MenuBarRunner(*window.menuBar())) {
  window_.View().onResize = [this](int width, int height) { ViewResized(width, height); };
  // A drawn stroke is an edit: the menu bar's run ends without a choice, so
  // the menus (Undo among them) follow it before the next run.
  window_.View().onEdit = [this] {
    if (waitingForMenu_) menus_->End(MakeMenuChoice(-1, -1));
  };
  // So do the view's changes, for the items that need a selection.
  window_.onViewChange = [this] {
    if (waitingForMenu_) menus_->End(MakeMenuChoice(-1, -1));
  };
  // A file dropped on the window is opened once the menu bar's run ends.
  window_.onFileDrop = [this](const std::string& path) {
    dropped_ = path;
    if (waitingForMenu_) menus_->End(MakeMenuChoice(-1, -1));
  };
  // Closing the window is the pick the menu bar names for it (Quit).
  window_.onCloseRequest = [this] { menus_->End(closeChoice_); };
}

QtToolkit::~QtToolkit() {
  window_.View().onResize = nullptr;
  window_.View().onEdit = nullptr;
  window_.onCloseRequest = nullptr;
  window_.onFileDrop = nullptr;
  window_.onViewChange = nullptr;
  for (StatusBox* box : waitBoxes_) delete box;
  for (auto& [handle, meter] : meters_) delete meter;
}

std::optional<std::string> QtToolkit::TakeDroppedFile() { return std::exchange(dropped_, std::nullopt); }

void QtToolkit::SetResizeHandler(std::function<void(int, int)> handler) {
  resizeHandler_ = std::move(handler);
}

void QtToolkit::ShowWindow(const MenuBar& bar) {
  closeChoice_ = bar.closeChoice;
  menus_->Sync(bar);
  // The link's line is in place before the layout first settles.
  ShowLinkLine();
  window_.OpenOnScreen();
  window_.show();
  // The layout settles at once (the time axis takes its height for the
  // width), so the plot has its size before anything is drawn at it.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  // Takes the keyboard also where no window manager hands it over.
  window_.activateWindow();
}

void QtToolkit::ShowLinkLine() {
  // The link's line names its port or resource, a name from outside.
  if (linkSource_) window_.ShowLinkReadout(ToQt(EscapeControls(linkSource_())));
}

void QtToolkit::ViewResized(int width, int height) {
  // Just the latest size is kept: several resizes during one command lead to a single redraw
  // afterwards.
  pendingSize_ = std::make_pair(width, height);
  if (waitingForMenu_) {
    ApplyPendingResize();
    ShowPlot();
  }
}

void QtToolkit::ApplyPendingResize() {
  if (!pendingSize_) return;
  const auto [width, height] = *pendingSize_;
  // Cleared before the handler runs, so a resize that arrives meanwhile is stored as a new one and
  // not wiped. A size without area, or one that comes before a handler is set, is dropped.
  pendingSize_.reset();
  if (resizeHandler_ && width > 0 && height > 0) resizeHandler_(width, height);
}

void QtToolkit::ShowPlot() { window_.Refresh(); }

namespace {

// The plot veiled for as long as a prompt or form over it runs: the trace
// behind stays in sight while the user types the limits.
class Veil {
 public:
  explicit Veil(PlotView& view) : view_(view) { view_.SetDimmed(true); }
  // Runs on every way out of the prompt or form, an exception included, so the plot cannot stay
  // dimmed.
  ~Veil() { view_.SetDimmed(false); }
  // A copy would lift the dimming as soon as the first of the two objects went.
  Veil(const Veil&) = delete;
  Veil& operator=(const Veil&) = delete;

 private:
  PlotView& view_;
};

}  // namespace

void QtToolkit::ShowMessageBox(BoxId, int x, int y, const std::string& title, const std::string& text) {
  // A box shown during slow work stands on the plot alone: the wait boxes
  // step aside while it is open.
  for (StatusBox* box : waitBoxes_) box->hide();
  ShowPlot();
  RunMessageBox(&window_.View(), x, y, title, text);
  for (StatusBox* box : waitBoxes_) box->show();
}

int QtToolkit::AskConfirmation(BoxId, int x, int y, const std::string& title, const std::string& text) {
  ShowPlot();
  return RunConfirmation(&window_.View(), x, y, title, text);
}

int QtToolkit::AskChoice(BoxId, int x, int y, const std::string& title, const std::string& text,
                         const std::vector<BoxButton>& buttons) {
  ShowPlot();
  return RunChoice(&window_.View(), x, y, title, text, buttons);
}

bool QtToolkit::PromptText(PromptId, int x, int y, const std::string& prompt, std::string& buffer, int maxLength) {
  ShowPlot();
  const Veil veil(window_.View());
  return RunPrompt(&window_.View(), x, y, prompt, buffer, maxLength);
}

void QtToolkit::OpenWaitBox(WaitId, int x, int y, const std::string& text) {
  ShowPlot();
  StatusBox* box = StatusBox::WaitBox(&window_.View(), text);
  waitBoxes_.push_back(box);
  box->Present(x, y);
}

void QtToolkit::OpenCancellableWaitBox(WaitId, int x, int y, const std::string& text) {
  ShowPlot();
  StatusBox* box = StatusBox::CancellableWaitBox(&window_.View(), text);
  waitBoxes_.push_back(box);
  box->Present(x, y);
}

bool QtToolkit::WaitBoxCancelled() { return !waitBoxes_.empty() && waitBoxes_.back()->PollCancelled(); }

void QtToolkit::StopWaitBox(WaitId, const std::string& text, const std::string&) {
  if (waitBoxes_.empty()) return;
  ShowPlot();
  waitBoxes_.back()->Stopping(text);
}

void QtToolkit::UpdateWaitBox(int percent) {
  if (waitBoxes_.empty()) return;
  ShowPlot();
  waitBoxes_.back()->SetPercent(percent);
}

void QtToolkit::CloseWaitBox() {
  if (waitBoxes_.empty()) return;
  delete waitBoxes_.back();
  waitBoxes_.pop_back();
  ShowPlot();
}

int QtToolkit::OpenProgressMeter(MeterId, int x, int y, const std::string& title, const std::string& scale) {
  ShowPlot();
  const int handle = nextMeter_++;
  StatusBox* meter = StatusBox::Meter(&window_.View(), title, scale);
  meters_[handle] = meter;
  meter->Present(x, y);
  return handle;
}

void QtToolkit::UpdateProgressMeter(int handle, int percent) {
  const auto found = meters_.find(handle);
  if (found == meters_.end()) return;
  ShowPlot();
  found->second->SetPercent(percent);
}

void QtToolkit::CloseProgressMeter(int handle) {
  const auto found = meters_.find(handle);
  if (found == meters_.end()) return;
  delete found->second;
  meters_.erase(found);
  ShowPlot();
}

void QtToolkit::ShowForm(Form& form, int x, int y) {
  ShowPlot();
  auto dialog = std::make_unique<FormDialog>(&window_.View(), form);
  dialog->Place(x, y);
  dialog->show();
  // The key is the form's address, and showing the same form again replaces its dialog. Hide a
  // form before it is destroyed, or a later one at the same address would be taken for it.
  forms_[&form] = std::move(dialog);
}

FieldId QtToolkit::RunForm(Form& form, FieldId startField) {
  if (forms_.find(&form) == forms_.end()) ShowForm(form, -1, -1);
  ShowPlot();
  const Veil veil(window_.View());
  return forms_[&form]->RunFrom(startField);
}

void QtToolkit::HideForm(Form& form) {
  forms_.erase(&form);
  ShowPlot();
}

FormDialog* QtToolkit::ShownForm(const Form& form) const {
  const auto found = forms_.find(&form);
  return found == forms_.end() ? nullptr : found->second.get();
}

void QtToolkit::ShowFilePicker(PickerId, const std::string& title, const std::vector<std::string>& names) {
  ShowPlot();
  picker_ = std::make_unique<FilePickerDialog>(&window_.View(), title, names);
  picker_->Place(-1, -1);
}

PickerExit QtToolkit::RunFilePicker(int& firstRow, int& selected) {
  // Without a shown picker the caller gets the same answer as for a cancelled choice.
  if (picker_ == nullptr) return PickerExit::Escape;
  ShowPlot();
  return picker_->RunFrom(firstRow, selected);
}

void QtToolkit::HideFilePicker() {
  picker_.reset();
  ShowPlot();
}

MenuChoice QtToolkit::RunMenuBar(const MenuBar& bar) {
  closeChoice_ = bar.closeChoice;
  menus_->Sync(bar);
  ApplyPendingResize();
  ShowPlot();
  // A panel the refresh showed or hid gives the plot another size.
  if (pendingSize_) {
    ApplyPendingResize();
    ShowPlot();
  }
  // The title names the waveform's file, a name from outside.
  if (titleSource_) window_.setWindowTitle(ToQt(EscapeControls(titleSource_())));
  ShowLinkLine();
  waitingForMenu_ = true;
  window_.SetLive(true);
  // The keys go to the plot's window again, also after a command chosen with
  // Alt and its letter, which leaves the focus on the menu bar.
  const QWidget* focus = QApplication::focusWidget();
  if (focus == nullptr || focus == window_.menuBar()) window_.View().setFocus(Qt::OtherFocusReason);
  const MenuChoice choice = menus_->Run();
  window_.SetLive(false);
  waitingForMenu_ = false;
  if (beforeFirstChoice_) std::exchange(beforeFirstChoice_, nullptr)();
  return choice;
}

void QtToolkit::ToggleMenuBarEntry(MenuBar& bar, int entry) {
  MenuStates::ToggleMenuBarEntry(bar, entry);
  menus_->SetEntryEnabled(entry, bar.entries.at(entry).enabled);
}

void QtToolkit::SoundBeep() { QApplication::beep(); }

void QtToolkit::SetClipboard(const std::string& plainText, const std::string& csvText) {
  auto* data = new QMimeData;
  data->setText(ToQt(plainText));
  data->setData(QStringLiteral("text/csv"), QByteArray::fromStdString(csvText));
  // Both formats go in as one object, since each call replaces the whole clipboard; set one after
  // the other, the second would remove the first. The clipboard takes ownership of the object.
  QGuiApplication::clipboard()->setMimeData(data);
}

std::string QtToolkit::ClipboardText() { return FromQt(QGuiApplication::clipboard()->text()); }

bool QtToolkit::EditTable(TableId, const std::string& title, const std::string& labelHeading,
                          const std::string& valueHeading, const std::vector<std::string>& labels,
                          std::vector<std::string>& values, int focusRow) {
  ShowPlot();
  const Veil veil(window_.View());
  return RunTable(&window_.View(), title, labelHeading, valueHeading, labels, values, focusRow);
}
