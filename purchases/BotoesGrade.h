#pragma once
// The row buttons of a grid on the purchase-invoice form: a column of them on the right of the
// grid's area, 32 pixels apart, and the grid's menu, whose items click them while they are enabled.
#include <initializer_list>
#include <string>

#include "platform/ui/Controls.h"
#include "platform/ui/Events.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Menus.h"

namespace compras {

struct BotaoGrade {
  ui::Button** botao;
  const char* nome;
  const char* texto;
  const char* dica;        // the caption when null
  ui::NotifyEvent clique;  // empty: set later by the area that owns the rows
};

inline ui::Panel* ColunaBotoes(ui::Component* dono, const char* nome, QWidget* pai, int largura, int topo,
                               std::initializer_list<BotaoGrade> botoes) {
  auto* painel = new ui::Panel(dono, nome, pai);
  painel->SetAlign(ui::Align::Right);
  painel->SetWidth(largura);
  int y = topo;
  for (const BotaoGrade& b : botoes) {
    *b.botao = new ui::Button(dono, b.nome, painel);
    (*b.botao)->SetCaption(b.texto);
    (*b.botao)->SetHint(b.dica ? b.dica : b.texto);
    (*b.botao)->SetBounds(8, y, largura - 16, 26);
    if (b.clique) (*b.botao)->OnClick = b.clique;
    y += 32;
  }
  return painel;
}

// The small square buttons ("+", "...", "−") of a tab's grid, one under the other in a narrow panel
// beside it, 34 pixels apart.
struct BotaoLateral {
  ui::SpeedButton** botao;
  const char* nome;
  const char* dica;
  const char* texto;
  ui::NotifyEvent clique;
};

inline void BotoesLaterais(ui::Component* dono, ui::Panel* painel, std::initializer_list<BotaoLateral> botoes) {
  int y = 8;
  for (const BotaoLateral& b : botoes) {
    *b.botao = new ui::SpeedButton(dono, b.nome, painel);
    (*b.botao)->SetCaption(b.texto);
    (*b.botao)->SetHint(b.dica);
    (*b.botao)->SetBounds(6, y, 28, 28);
    (*b.botao)->OnClick = b.clique;
    y += 34;
  }
}

struct OpcaoGrade {
  ui::MenuItem** item;
  const char* nome;
  const char* texto;
  const char* atalho;
  ui::Button* botao;
};

inline ui::PopupMenu* MenuDaGrade(ui::Component* dono, const char* nome, ui::GridView* grade,
                                  std::initializer_list<OpcaoGrade> opcoes) {
  auto* menu = new ui::PopupMenu(dono, nome);
  for (const OpcaoGrade& o : opcoes) {
    *o.item = new ui::MenuItem(dono, o.nome);
    (*o.item)->SetCaption(o.texto);
    (*o.item)->SetShortCut(o.atalho);
    ui::Button* botao = o.botao;
    (*o.item)->OnClick = [botao](ui::Component*) {
      if (botao->Enabled()) botao->Click();
    };
    menu->Add(*o.item);
  }
  grade->SetPopupMenu(menu);
  return menu;
}

}  // namespace compras
