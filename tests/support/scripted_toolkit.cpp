#include "support/scripted_toolkit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace {

const char* KindName(int kind) {
  static const char* const kNames[] = {"prompt", "message box", "confirmation", "form", "file picker",
                                       "menu pick",     "table",        "box with buttons"};
  return kNames[kind];
}

}  // namespace

ScriptedToolkit::~ScriptedToolkit() { VerifyDone(); }

ScriptedToolkit& ScriptedToolkit::ExpectPrompt(const Prompt& prompt, std::optional<std::string> typed, int x,
                                               int y) {
  Expectation e;
  e.kind = Kind::Prompt;
  e.title = prompt.text;
  e.prompt = prompt.id;
  e.typed = std::move(typed);
  e.x = x;
  e.y = y;
  expected_.push_back(std::move(e));
  return *this;
}

ScriptedToolkit& ScriptedToolkit::ExpectPromptKept(const Prompt& prompt, const std::string& shownText, int x,
                                                   int y) {
  Expectation e;
  e.kind = Kind::Prompt;
  e.title = prompt.text;
  e.prompt = prompt.id;
  e.text = shownText;
  e.keep = true;
  e.x = x;
  e.y = y;
  expected_.push_back(std::move(e));
  return *this;
}

ScriptedToolkit& ScriptedToolkit::ExpectBox(const BoxContent& box, int x, int y) {
  Expectation e;
  e.kind = Kind::Box;
  e.box = box.id;
  e.title = box.title;
  e.text = box.text;
  e.x = x;
  e.y = y;
  expected_.push_back(std::move(e));
  return *this;
}

ScriptedToolkit& ScriptedToolkit::ExpectConfirm(const BoxContent& box, int answer, int x, int y) {
  Expectation e;
  e.kind = Kind::Confirm;
  e.box = box.id;
  e.title = box.title;
  e.text = box.text;
  e.answer = answer;
  e.x = x;
  e.y = y;
  expected_.push_back(std::move(e));
  return *this;
}

ScriptedToolkit& ScriptedToolkit::ExpectChoice(const BoxContent& box, int answer, int x, int y) {
  Expectation e;
  e.kind = Kind::Choice;
  e.box = box.id;
  e.title = box.title;
  e.text = box.text;
  e.buttons = ChoiceButtons(box.id);
  e.answer = answer;
  e.x = x;
  e.y = y;
  expected_.push_back(std::move(e));
  return *this;
}

ScriptedToolkit& ScriptedToolkit::ExpectForm(FormId form, std::function<int(Form&)> run) {
  Expectation e;
  e.kind = Kind::Form;
  e.title = FormTitle(form);
  e.form = form;
  e.runForm = std::move(run);
  expected_.push_back(std::move(e));
  return *this;
}

ScriptedToolkit& ScriptedToolkit::ExpectPicker(
    const std::string& title,
    std::function<PickerExit(const std::vector<std::string>&, int&, int&)> run) {
  return ExpectPicker(PickerId::Files, title, std::move(run));
}

ScriptedToolkit& ScriptedToolkit::ExpectPicker(
    PickerId id, std::function<PickerExit(const std::vector<std::string>&, int&, int&)> run) {
  return ExpectPicker(id, PickerTitle(id), std::move(run));
}

ScriptedToolkit& ScriptedToolkit::ExpectPicker(
    PickerId id, const std::string& title,
    std::function<PickerExit(const std::vector<std::string>&, int&, int&)> run) {
  Expectation e;
  e.kind = Kind::Picker;
  e.picker = id;
  e.title = title;
  e.runPicker = std::move(run);
  expected_.push_back(std::move(e));
  return *this;
}

ScriptedToolkit& ScriptedToolkit::ExpectMenu(MenuItemId id) {
  const MenuPosition position = PositionOf(id);
  Expectation e;
  e.kind = Kind::Menu;
  e.x = position.menu;
  e.y = position.item;
  expected_.push_back(std::move(e));
  return *this;
}

ScriptedToolkit& ScriptedToolkit::ExpectQuitDiscarding() {
  ExpectMenu(MenuItemId::Quit);
  expected_.back().discardUnsaved = true;
  return *this;
}

ScriptedToolkit& ScriptedToolkit::ExpectTable(
    TableId table, std::function<bool(const std::vector<std::string>&, std::vector<std::string>&, int)> run) {
  Expectation e;
  e.kind = Kind::Table;
  e.table = table;
  e.title = CatalogueTable(table).title;
  e.runTable = std::move(run);
  expected_.push_back(std::move(e));
  return *this;
}

bool ScriptedToolkit::EditTable(TableId id, const std::string& title, const std::string& labelHeading,
                                const std::string& valueHeading, const std::vector<std::string>& labels,
                                std::vector<std::string>& values, int focusRow) {
  auto e = Next(Kind::Table, title);
  if (!e) return false;
  const TableText expected = CatalogueTable(e->table);
  EXPECT_EQ(e->table, id) << "table \"" << title << "\"";
  EXPECT_EQ(expected.title, title);
  EXPECT_EQ(expected.labelHeading, labelHeading);
  EXPECT_EQ(expected.valueHeading, valueHeading);
  std::vector<std::string> edited = values;
  if (!e->runTable(labels, edited, focusRow)) return false;
  values = std::move(edited);
  return true;
}

void ScriptedToolkit::VerifyDone() {
  for (const Expectation& e : expected_) {
    ADD_FAILURE() << "expected " << KindName(static_cast<int>(e.kind)) << " \"" << e.title
                  << "\" never came";
  }
  expected_.clear();
}

std::optional<ScriptedToolkit::Expectation> ScriptedToolkit::Next(Kind kind, const std::string& what) {
  Record(std::string(KindName(static_cast<int>(kind))) + " " + what);
  discardUnsaved_ = false;
  if (expected_.empty()) {
    ADD_FAILURE() << "unexpected " << KindName(static_cast<int>(kind)) << ": \"" << what << "\"";
    return std::nullopt;
  }
  Expectation e = std::move(expected_.front());
  expected_.pop_front();
  if (e.kind != kind) {
    ADD_FAILURE() << "expected " << KindName(static_cast<int>(e.kind)) << " \"" << e.title << "\", got "
                  << KindName(static_cast<int>(kind)) << " \"" << what << "\"";
    return std::nullopt;
  }
  return e;
}

void ScriptedToolkit::ShowMessageBox(BoxId id, int x, int y, const std::string& title, const std::string& text) {
  auto e = Next(Kind::Box, title + "|" + text);
  if (!e) return;
  EXPECT_EQ(e->box, id) << "box \"" << title << "\"";
  EXPECT_EQ(e->title, title);
  EXPECT_EQ(e->text, text);
  EXPECT_EQ(e->x, x) << "box \"" << title << "\" x";
  EXPECT_EQ(e->y, y) << "box \"" << title << "\" y";
}

int ScriptedToolkit::AskConfirmation(BoxId id, int x, int y, const std::string& title, const std::string& text) {
  auto e = Next(Kind::Confirm, title + "|" + text);
  if (!e) return -1;
  EXPECT_EQ(e->box, id) << "confirmation \"" << title << "\"";
  EXPECT_EQ(e->title, title);
  EXPECT_EQ(e->text, text);
  EXPECT_EQ(e->x, x);
  EXPECT_EQ(e->y, y);
  return e->answer;
}

int ScriptedToolkit::AskChoice(BoxId id, int x, int y, const std::string& title, const std::string& text,
                               const std::vector<BoxButton>& buttons) {
  constexpr int kDiscard = 1;
  if ((discardUnsaved_ || astray_) && id == BoxId::UnsavedChanges) {
    Record("discard " + text);
    discardUnsaved_ = false;
    return kDiscard;
  }
  auto e = Next(Kind::Choice, title + "|" + text);
  if (!e) return -1;
  EXPECT_EQ(e->box, id) << "choice \"" << title << "\"";
  EXPECT_EQ(e->title, title);
  EXPECT_EQ(e->text, text);
  EXPECT_EQ(e->x, x);
  EXPECT_EQ(e->y, y);
  EXPECT_EQ(e->buttons.size(), buttons.size()) << title;
  for (std::size_t i = 0; i < std::min(e->buttons.size(), buttons.size()); ++i) {
    EXPECT_EQ(e->buttons[i].text, buttons[i].text) << title << " button " << i;
    EXPECT_EQ(e->buttons[i].hotKey, buttons[i].hotKey) << title << " button " << i;
  }
  return e->answer;
}

void ScriptedToolkit::Misuse(const std::string& what) { ADD_FAILURE() << what; }

std::optional<std::string> ScriptedToolkit::AnswerPrompt(PromptId id, int x, int y, const std::string& prompt,
                                                         const std::string& shown) {
  auto e = Next(Kind::Prompt, prompt);
  if (!e) return std::nullopt;
  EXPECT_EQ(e->title, prompt);
  EXPECT_EQ(static_cast<int>(e->prompt), static_cast<int>(id)) << "name of prompt \"" << prompt << "\"";
  EXPECT_EQ(e->x, x) << "prompt \"" << prompt << "\" x";
  EXPECT_EQ(e->y, y) << "prompt \"" << prompt << "\" y";
  if (e->keep) {
    EXPECT_EQ(e->text, shown) << "text shown by prompt \"" << prompt << "\"";
    return shown;
  }
  return e->typed;
}

int ScriptedToolkit::PlayForm(Form& form) {
  auto e = Next(Kind::Form, form.description.title);
  if (!e) return -1;
  EXPECT_EQ(e->title, form.description.title);
  EXPECT_EQ(static_cast<int>(e->form), static_cast<int>(form.description.id)) << "name of form \"" << e->title << "\"";
  return e->runForm ? e->runForm(form) : -1;
}

PickerExit ScriptedToolkit::PlayPicker(PickerId id, const std::string& title, const std::vector<std::string>& names,
                                       int& firstRow, int& selected) {
  auto e = Next(Kind::Picker, title);
  if (!e) return PickerExit::Cancel;
  EXPECT_EQ(e->picker, id) << "name of picker \"" << title << "\"";
  EXPECT_EQ(e->title, title);
  return e->runPicker ? e->runPicker(names, firstRow, selected) : PickerExit::Cancel;
}

MenuChoice ScriptedToolkit::RunMenuBar(const MenuBar& bar) {
  auto e = Next(Kind::Menu, "");
  if (!e) {
    // Ends a loop that went astray; one that will not end is stopped here.
    if (astray_) throw std::logic_error("the command loop does not end at File / Quit");
    astray_ = true;
    return ChoiceOf(MenuItemId::Quit);
  }
  discardUnsaved_ = e->discardUnsaved;
  const int menu = e->x, item = e->y;
  const MenuEntry& entry = bar.entries.at(menu);
  EXPECT_TRUE(entry.enabled) << "menu" << entry.text << " is disabled";
  if (entry.hasPulldown) {
    EXPECT_TRUE(entry.items.at(item).enabled) << "item" << entry.items.at(item).text << " is disabled";
  }
  return MakeMenuChoice(menu, item);
}
