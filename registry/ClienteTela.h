#pragma once
// Small builders the client form's tab files share: labels, data-aware edits
// and texts bound to a data source, speed buttons, grid columns, grid menus
// whose items press their button only while it is enabled, and the release
// of a dialog made for one use.
#include <QString>
#include <string>

#include "foundation/BaseFormParts.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Form.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Menus.h"

namespace cliente_tela {

inline std::string Apara(const std::string& s) { return QString::fromStdString(s).trimmed().toStdString(); }
inline bool EmBranco(const std::string& s) { return Apara(s).empty(); }

inline ui::Label* Rotulo(ui::Component* dono, QWidget* pai, const std::string& nome, const std::string& texto, int x,
                         int y, int w = 120) {
  auto* l = new ui::Label(dono, nome, pai);
  l->SetCaption(texto);
  l->SetBounds(x, y, w, 14);
  return l;
}

inline ui::DBEdit* Edit(ui::Component* dono, QWidget* pai, const std::string& nome, db::DataSource* ds,
                        const char* campo, int x, int y, int w) {
  auto* e = new ui::DBEdit(dono, nome, pai);
  e->SetBounds(x, y, w, 21);
  e->SetField(ui::BindField(ds, campo));
  return e;
}

inline ui::DBText* Texto(ui::Component* dono, QWidget* pai, const std::string& nome, db::DataSource* ds,
                         const char* campo, int x, int y, int w) {
  auto* t = new ui::DBText(dono, nome, pai);
  t->SetBounds(x, y + 4, w, 14);
  t->SetField(ui::BindField(ds, campo));
  return t;
}

inline ui::SpeedButton* Botao(ui::Component* dono, QWidget* pai, const std::string& nome, const std::string& texto,
                              int x, int y, int w = 22) {
  auto* b = new ui::SpeedButton(dono, nome, pai);
  b->SetCaption(texto);
  b->SetBounds(x, y, w, w == 22 ? 21 : 24);
  return b;
}

inline ui::GridColumn* Coluna(ui::Component* dono, ui::GridView* grade, const std::string& campo,
                              const std::string& titulo, int largura) {
  auto* c = new ui::GridColumn(dono, grade->Name() + campo, grade, campo);
  c->SetCaption(titulo);
  c->SetWidth(largura);
  return c;
}

inline ui::PopupMenu* Menu(ui::Component* dono, ui::GridView* grade, const std::string& nome) {
  auto* m = new ui::PopupMenu(dono, nome);
  grade->SetPopupMenu(m);
  return m;
}

inline ui::MenuItem* Item(ui::Form& dono, ui::PopupMenu* m, const std::string& nome, const std::string& legenda,
                          const std::string& atalho, ui::SpeedButton* botao) {
  auto* i = AddMenuItem(dono, m, nome, legenda, atalho);
  i->OnClick = [botao](ui::Component*) {
    if (botao->Enabled()) botao->Click();
  };
  return i;
}

// Releases a form made for one use when the block ends (also on failure).
struct Libera {
  ui::Component* f;
  ~Libera() {
    if (f) ui::Free(f);
  }
};

}  // namespace cliente_tela
