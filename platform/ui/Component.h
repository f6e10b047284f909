#pragma once
// Named, owned components. A component's owner destroys it; components of
// one owner are found by name (case-insensitive, as the screens' code
// expects). The visual parent of a control is a separate matter (Qt's).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace ui {

class Application;

class Component {
public:
  // An empty name is allowed any number of times; a non-empty name must be
  // unique among the owner's components (std::invalid_argument otherwise).
  explicit Component(Component* owner = nullptr, std::string_view name = {});
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string_view name);
  Component* Owner() const { return owner_; }

  Component* FindComponent(std::string_view name) const;
  template <class T> T* Find(std::string_view name) const {
    return dynamic_cast<T*>(FindComponent(name));
  }
  const std::vector<Component*>& Components() const { return components_; }
  int ComponentCount() const { return static_cast<int>(components_.size()); }

  int Tag = 0;

  // The class name without namespaces ("TF_Erro"), as modal-runner scripts
  // and logs name forms.
  std::string ClassName() const;

  // The application object this component belongs to through its owners,
  // or null for a free-standing component.
  virtual Application* GetApplication() const;

  // The widget that hosts controls created with this component as owner and
  // no explicit parent (forms, panels); null for non-visual components.
  virtual QWidget* AsWidget() { return nullptr; }

  // Destroys every owned component, last created first.
  void DestroyComponents();
  bool Destroying() const { return destroying_; }

protected:
  // Called by the owner (or Free) before the object is deleted, while the
  // most derived class is still whole.
  virtual void BeforeDestruction() { destroying_ = true; }
  // Forms rename themselves (F_X, F_X_1 ...) instead of failing on a
  // duplicate name, so the same screen can be open twice.
  void SetUniqueName(std::string_view base);
  friend void Free(Component*);

private:
  void Insert(Component* c);
  void Remove(Component* c);

  Component* owner_ = nullptr;
  std::string name_;
  std::vector<Component*> components_;
  bool destroying_ = false;
};

// Runs the component's before-destruction steps (OnDestroy of a form) and
// deletes it; null is ignored.
void Free(Component* c);

bool SameText(std::string_view a, std::string_view b);

}  // namespace ui
