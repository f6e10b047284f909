#include "platform/ui/Language.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <charconv>

#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menus.h"

namespace ui {

void LangDispatcher::SetActiveLanguage(int lang) {
  if (lang < Portuguese || lang > English) lang = Portuguese;
  if (lang == active_) return;
  active_ = lang;
  auto subs = subscribers_;  // a subscriber may unsubscribe while notified
  for (auto& [id, fn] : subs)
    if (fn) fn(lang);
}

int LangDispatcher::ParseLanguage(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  int v = 0;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || ec != std::errc() || p != text.data() + text.size()) return Portuguese;
  return v;
}

const char* LangDispatcher::LanguageName(int lang) {
  switch (lang) {
    case Spanish: return "Spanish";
    case English: return "English";
    default: return "Portuguese";
  }
}

int LangDispatcher::Subscribe(std::function<void(int)> fn) {
  int id = nextId_++;
  subscribers_[id] = std::move(fn);
  return id;
}

void LangDispatcher::Unsubscribe(int id) { subscribers_.erase(id); }

LangStrings::LangStrings(Component* owner, std::string_view name) : Component(owner, name) {
  if (LangDispatcher* d = Dispatcher()) {
    subscribedTo_ = d;
    subscription_ = d->Subscribe([this](int) { Apply(); });
  }
}

LangStrings::~LangStrings() {
  if (subscribedTo_) subscribedTo_->Unsubscribe(subscription_);
}

LangDispatcher* LangStrings::Dispatcher() const {
  Application* app = GetApplication();
  return app ? &app->Language() : nullptr;
}

int LangStrings::ActiveLanguage() const {
  return subscribedTo_ ? subscribedTo_->ActiveLanguage() : Portuguese;
}

void LangStrings::AddString(const std::string& id, Texts texts) { strings_[id] = std::move(texts); }

std::string LangStrings::GetText(const std::string& id) const {
  auto it = strings_.find(id);
  if (it == strings_.end()) return {};
  const std::string& t = it->second[ActiveLanguage() - 1];
  return t.empty() ? it->second[0] : t;
}

void LangStrings::AddCaption(const std::string& componentName, Texts texts) {
  captions_.emplace_back(componentName, std::move(texts));
  Apply();
}

namespace {
void SetCaptionOf(Component* c, const std::string& text) {
  if (auto* f = dynamic_cast<Form*>(c)) return f->SetCaption(text);
  if (auto* x = dynamic_cast<Label*>(c)) return x->SetCaption(text);
  if (auto* x = dynamic_cast<Button*>(c)) return x->SetCaption(text);
  if (auto* x = dynamic_cast<SpeedButton*>(c)) return x->SetCaption(text);
  if (auto* x = dynamic_cast<CheckBox*>(c)) return x->SetCaption(text);
  if (auto* x = dynamic_cast<RadioGroup*>(c)) return x->SetCaption(text);
  if (auto* x = dynamic_cast<GroupBox*>(c)) return x->SetCaption(text);
  if (auto* x = dynamic_cast<Panel*>(c)) return x->SetCaption(text);
  if (auto* x = dynamic_cast<TabSheet*>(c)) return x->SetCaption(text);
  if (auto* x = dynamic_cast<MenuItem*>(c)) return x->SetCaption(text);
}
}  // namespace

void LangStrings::Apply() {
  Component* owner = Owner();
  if (!owner) return;
  int lang = ActiveLanguage();
  for (auto& [name, texts] : captions_) {
    const std::string& t = texts[lang - 1].empty() ? texts[0] : texts[lang - 1];
    Component* c = SameText(owner->Name(), name) ? owner : owner->FindComponent(name);
    if (c) SetCaptionOf(c, t);
  }
}

bool GridLocalizer::LoadFromFolder(const std::string& folder) {
  return LoadFromFile(QDir(QString::fromStdString(folder))
                          .filePath("traducaodevexpress.ini")
                          .toStdString());
}

bool GridLocalizer::LoadFromFile(const std::string& path) {
  QFile f(QString::fromStdString(path));
  if (!QFileInfo::exists(f.fileName()) || !f.open(QIODevice::ReadOnly | QIODevice::Text))
    return false;
  languages_.clear();
  texts_.clear();
  QTextStream in(&f);
  while (!in.atEnd()) {
    QString line = in.readLine().trimmed();
    if (line.isEmpty() || line.startsWith(';')) continue;
    if (line.startsWith('[') && line.endsWith(']')) {
      languages_.push_back(line.mid(1, line.size() - 2).trimmed().toStdString());
      texts_.emplace_back();
      continue;
    }
    int eq = line.indexOf('=');
    if (eq <= 0 || texts_.empty()) continue;
    texts_.back()[line.left(eq).trimmed().toStdString()] = line.mid(eq + 1).toStdString();
  }
  if (languages_.empty()) return false;
  SelectLanguage(languages_.size() < 2 ? static_cast<int>(languages_.size()) - 1 : 1);
  active_ = true;
  return true;
}

void GridLocalizer::SelectLanguage(int index) {
  if (index >= 0 && index < static_cast<int>(languages_.size())) index_ = index;
}

std::string GridLocalizer::Text(const std::string& id, const std::string& fallback) const {
  if (!active_ || index_ < 0) return fallback;
  auto it = texts_[index_].find(id);
  return it == texts_[index_].end() ? fallback : it->second;
}

bool CarregaTraducoesQt() {
  static bool carregadas = false;
  if (carregadas || !QCoreApplication::instance()) return carregadas;
  auto* traducao = new QTranslator(QCoreApplication::instance());
  if (!traducao->load(QStringLiteral("qtbase_pt_BR"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete traducao;
    return false;
  }
  QCoreApplication::installTranslator(traducao);
  carregadas = true;
  return true;
}

}  // namespace ui
