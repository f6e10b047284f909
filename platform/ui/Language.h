#pragma once
// Screen languages: 1 Portuguese (the design language), 2 Spanish,
// 3 English. A dispatcher per application object holds the active language;
// each screen's string table (LangStrings) follows it.
#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Component.h"

namespace ui {

enum Lang : int { Portuguese = 1, Spanish = 2, English = 3 };

// Qt's own texts (the buttons of its dialogs, the file and folder choosers,
// the edit menus) in Brazilian Portuguese, from Qt's translations folder
// (Debian's qt6-translations-l10n). Once per process, after the QApplication;
// false when the translations are not installed.
bool CarregaTraducoesQt();

class LangDispatcher {
public:
  int ActiveLanguage() const { return active_; }
  // Values outside 1..3 select Portuguese.
  void SetActiveLanguage(int lang);
  // "LANGUAGE" parameter text as the frame reads it: a number 1..3, else 1.
  static int ParseLanguage(std::string_view text);
  static const char* LanguageName(int lang);

  int Subscribe(std::function<void(int)> fn);
  void Unsubscribe(int id);

private:
  int active_ = Portuguese;
  int nextId_ = 1;
  std::map<int, std::function<void(int)>> subscribers_;
};

// A screen's translations: texts by id, and captions of the screen's
// components, each in the three languages. Follows the dispatcher of the
// owner's application object.
class LangStrings : public Component {
public:
  using Texts = std::array<std::string, 3>;  // Portuguese, Spanish, English

  LangStrings(Component* owner, std::string_view name);
  ~LangStrings() override;

  void AddString(const std::string& id, Texts texts);
  // The text in the active language; the Portuguese one where the other is
  // missing; empty for an unknown id.
  std::string GetText(const std::string& id) const;

  // A caption per language for a component of the owner; applied at once
  // and on every language change.
  void AddCaption(const std::string& componentName, Texts texts);
  void Apply();

  int ActiveLanguage() const;

private:
  LangDispatcher* Dispatcher() const;
  std::map<std::string, Texts> strings_;
  std::vector<std::pair<std::string, Texts>> captions_;
  LangDispatcher* subscribedTo_ = nullptr;
  int subscription_ = 0;
};

// Texts of the grid components, from an INI file of ours: one section per
// language (in file order), keys are the text ids.
class GridLocalizer {
public:
  // The load step of the shared data module: <folder>/traducaodevexpress.ini;
  // missing file: stays inactive, returns false. Otherwise selects the
  // language at position 1 (the last when the file has fewer than two).
  bool LoadFromFolder(const std::string& folder);
  bool LoadFromFile(const std::string& path);

  bool Active() const { return active_; }
  const std::vector<std::string>& Languages() const { return languages_; }
  int LanguageIndex() const { return index_; }
  void SelectLanguage(int index);
  std::string Text(const std::string& id, const std::string& fallback = {}) const;

private:
  std::vector<std::string> languages_;
  std::vector<std::map<std::string, std::string>> texts_;
  int index_ = -1;
  bool active_ = false;
};

}  // namespace ui
