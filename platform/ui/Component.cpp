#include "platform/ui/Component.h"

#include <algorithm>
#include <cctype>
#include <cxxabi.h>
#include <memory>
#include <stdexcept>
#include <typeinfo>

namespace ui {

bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

Component::Component(Component* owner, std::string_view name) : name_(name) {
  if (owner) {
    if (!name_.empty() && owner->FindComponent(name_))
      throw std::invalid_argument("A component named " + name_ + " already exists");
    owner->Insert(this);
  }
}

Component::~Component() {
  destroying_ = true;
  DestroyComponents();
  if (owner_) owner_->Remove(this);
}

void Component::DestroyComponents() {
  while (!components_.empty()) {
    Component* c = components_.back();
    c->BeforeDestruction();
    // Deleting may already have removed it (a widget parent that took its
    // children along); the destructor removes it from this list.
    delete c;
  }
}

void Component::SetName(std::string_view name) {
  if (SameText(name, name_)) {
    name_ = name;
    return;
  }
  if (owner_ && !name.empty() && owner_->FindComponent(name))
    throw std::invalid_argument("A component named " + std::string(name) + " already exists");
  name_ = name;
}

void Component::SetUniqueName(std::string_view base) {
  if (!owner_ || base.empty() || !owner_->FindComponent(base)) {
    name_ = base;
    return;
  }
  for (int i = 1;; ++i) {
    std::string n = std::string(base) + "_" + std::to_string(i);
    if (!owner_->FindComponent(n)) {
      name_ = n;
      return;
    }
  }
}

Component* Component::FindComponent(std::string_view name) const {
  if (name.empty()) return nullptr;
  for (Component* c : components_)
    if (c != nullptr && SameText(c->name_, name)) return c;
  return nullptr;
}

std::string Component::ClassName() const {
  const char* mangled = typeid(*this).name();
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> dem(
      abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string n = status == 0 && dem ? dem.get() : mangled;
  auto lt = n.find('<');
  std::string head = lt == std::string::npos ? n : n.substr(0, lt);
  auto colon = head.rfind("::");
  return colon == std::string::npos ? n : n.substr(colon + 2);
}

Application* Component::GetApplication() const {
  return owner_ ? owner_->GetApplication() : nullptr;
}

void Component::Insert(Component* c) {
  c->owner_ = this;
  components_.push_back(c);
}

void Component::Remove(Component* c) {
  auto it = std::find(components_.begin(), components_.end(), c);
  if (it != components_.end()) components_.erase(it);
  c->owner_ = nullptr;
}

void Free(Component* c) {
  if (!c) return;
  if (!c->destroying_) c->BeforeDestruction();
  delete c;
}

}  // namespace ui
