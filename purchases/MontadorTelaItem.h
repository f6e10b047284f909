#pragma once
// What the purchase item screen's units build their inputs with: the colours of an input open or
// locked, and a builder that places labels, inputs, read-only inputs, lookup buttons and check boxes
// on one parent at the form's positions.
#include <QColor>
#include <QWidget>

#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

namespace tela_item {

inline const QColor kJanela(Qt::white), kMenu(240, 240, 240), kFaceBotao(236, 233, 216);

struct Montador {
  ui::Component* dono;
  QWidget* pai;
  int larguraRotulo = 140;  // a label's width when the call names none
  ui::Label* Rotulo(const char* nome, const char* texto, int x, int y, int w = 0) {
    auto* l = new ui::Label(dono, nome, pai);
    l->SetCaption(texto);
    l->SetBounds(x, y, w > 0 ? w : larguraRotulo, 14);
    return l;
  }
  ui::DBEdit* Edit(const char* nome, int x, int y, int w) {
    auto* e = new ui::DBEdit(dono, nome, pai);
    e->SetBounds(x, y, w, 21);
    return e;
  }
  ui::DBEdit* Leitura(const char* nome, int x, int y, int w) {
    ui::DBEdit* e = Edit(nome, x, y, w);
    e->SetReadOnly(true);
    e->SetTabStop(false);
    e->SetColor(kMenu);
    return e;
  }
  ui::SpeedButton* Botao(const char* nome, int x, int y, const char* dica) {
    auto* b = new ui::SpeedButton(dono, nome, pai);
    b->SetCaption("...");
    b->SetHint(dica);
    b->SetBounds(x, y, 22, 21);
    return b;
  }
  ui::DBCheckBox* Caixa(const char* nome, const char* texto, int x, int y, int w = 110) {
    auto* c = new ui::DBCheckBox(dono, nome, pai);
    c->SetCaption(texto);
    c->SetBounds(x, y, w, 18);
    return c;
  }
};

}  // namespace tela_item
