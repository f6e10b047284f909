/*
 * Builds a read-only modal warning whose controls are all created once in the constructor, then
 * filled and laid out by Prepara according to the missing rules. MostraRegraNaoLocalizada drives
 * the whole life of the dialog: it creates it, publishes it in the global pointer, runs it and
 * frees it, also when an exception passes through. The short ChamaTela takes its data from the
 * open item screen and hands it to the full one, which must call Prepara before ShowModal. Closing
 * merely hides the form, so it still exists when ShowModal returns to its creator.
 */
#include "purchases/U_MsgRegraNaoLocalizada.h"

#include <QApplication>
#include <QStyle>
#include <cmath>

#include "platform/db/FormatFloat.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "purchases/U_Nota_Entrada_Detalhe_Item_Novo.h"

// Non-null only while MostraRegraNaoLocalizada is running the dialog.
TF_MsgRegraNaoLocalizada* F_MsgRegraNaoLocalizada = nullptr;

namespace {

// A column the dataset lacks and a null one both give an empty string (0 in Num), so the dialog
// shows a blank box rather than failing.
std::string Texto(const db::DataSet& d, const char* nome) {
  const db::Field* f = d.FindField(nome);
  return f && !f->IsNull() ? f->AsString() : std::string();
}
double Num(const db::DataSet& d, const char* nome) {
  const db::Field* f = d.FindField(nome);
  return f && !f->IsNull() ? f->AsFloat() : 0;
}

// A read-only text of the dialog with its caption above it.
ui::Edit* Campo(ui::Component* dono, QWidget* pai, const char* nome, const char* rotulo, int x, int y, int w) {
  // A null caption creates no label; the name boxes beside a code use this. The box sits 15 below
  // y in either case, so captioned and uncaptioned boxes on one row stay aligned.
  if (rotulo) new ui::Label(dono, std::string("lbl") + nome, pai, rotulo, QRect(x, y, w, 14));
  auto* e = new ui::Edit(dono, nome, pai);
  e->SetBounds(x, y + 15, w, 21);
  e->SetReadOnly(true);
  e->SetTabStop(false);
  return e;
}

constexpr int kAlturaTopo = 162, kAlturaRodape = 42, kMargem = 8;

}  // namespace

// Any value outside 1 to 4 gives an empty text, including the 0 that Num returns for a null
// nature.
std::string DescricaoNaturezaEstabelecimento(int natureza) {
  switch (natureza) {
    case 1: return "Distribuidor";
    case 2: return "Fabricante";
    case 3: return "Operador Logístico";
    case 4: return "Importador";
    default: return {};
  }
}

TF_MsgRegraNaoLocalizada::TF_MsgRegraNaoLocalizada(ui::Component* owner) : ui::Form(owner, "F_MsgRegraNaoLocalizada") {
  SetCaption("ATENÇÃO");
  SetBorderStyle(ui::BorderStyle::Dialog);
  SetBorderIcons(ui::biSystemMenu);
  SetPosition(ui::Position::DesktopCenter);
  // A starting height of 162 + 42 = 204, with no rule group counted; Prepara sets the final one.
  SetClientSize(560, kAlturaTopo + kAlturaRodape);

  pnTopo = new ui::Panel(this, "pnTopo", this);
  pnTopo->SetBounds(0, 0, 560, kAlturaTopo);
  imgAtencao = new ui::Image(this, "imgAtencao", pnTopo);
  imgAtencao->SetBounds(12, 10, 40, 40);
  imgAtencao->SetPicture(QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(36, 36));
  lblMensagem = new ui::Label(this, "lblMensagem", pnTopo,
                              "Não foram localizadas todas as Regras de Impostos necessárias para realizar a entrada "
                              "desse produto.",
                              QRect(60, 10, 490, 40));
  lblMensagem->setWordWrap(true);
  gbItem = new ui::GroupBox(this, "gbItem", pnTopo);
  gbItem->SetCaption(" Ítem da Nota Entrada ");
  gbItem->SetBounds(kMargem, 54, 544, 102);
  edtCodigoMaterial = Campo(this, gbItem, "edtCodigoMaterial", "Produto", 8, 18, 70);
  edtNomeMaterial = Campo(this, gbItem, "edtNomeMaterial", nullptr, 82, 18, 454);
  edtCategoria = Campo(this, gbItem, "edtCategoria", "Categoria", 8, 56, 70);
  edtNomeCategoria = Campo(this, gbItem, "edtNomeCategoria", nullptr, 82, 56, 330);
  edtDataEntrada = Campo(this, gbItem, "edtDataEntrada", "Data Entrada", 420, 56, 116);
  // The top panel only informs.
  pnTopo->SetEnabled(false);

  gbPISCOFINS = new ui::GroupBox(this, "gbPISCOFINS", this);
  gbPISCOFINS->SetCaption(" Regra de PIS/COFINS não localizada ");
  // The top of 0 is provisional for all three rule groups: Prepara places those it shows. The
  // height of 62 does matter, since the layout adds it up.
  gbPISCOFINS->SetBounds(kMargem, 0, 544, 62);
  edtFornecedorPisCofins = Campo(this, gbPISCOFINS, "edtFornecedorPisCofins", "Fornecedor", 8, 18, 70);
  edtRazaoPisCofins = Campo(this, gbPISCOFINS, "edtRazaoPisCofins", nullptr, 82, 18, 250);
  edtNcmPisCofins = Campo(this, gbPISCOFINS, "edtNcmPisCofins", "NCM", 340, 18, 90);
  DBEdit15 = Campo(this, gbPISCOFINS, "DBEdit15", "Enquadramento", 438, 18, 98);

  gbICMS = new ui::GroupBox(this, "gbICMS", this);
  gbICMS->SetCaption(" Regra de ICMS não localizada ");
  gbICMS->SetBounds(kMargem, 0, 544, 62);
  edtUfOrigem = Campo(this, gbICMS, "edtUfOrigem", "UF Origem", 8, 18, 70);
  edtUfDestino = Campo(this, gbICMS, "edtUfDestino", "UF Destino", 82, 18, 70);
  DBEdit6 = Campo(this, gbICMS, "DBEdit6", "Natureza", 156, 18, 140);
  DBEdit7 = Campo(this, gbICMS, "DBEdit7", "Enquadramento", 300, 18, 130);
  edtNcmIcms = Campo(this, gbICMS, "edtNcmIcms", "NCM", 438, 18, 98);

  gbIPI = new ui::GroupBox(this, "gbIPI", this);
  gbIPI->SetCaption(" Regra de IPI não localizada ");
  gbIPI->SetBounds(kMargem, 0, 544, 62);
  edtFornecedorIpi = Campo(this, gbIPI, "edtFornecedorIpi", "Fornecedor", 8, 18, 70);
  edtRazaoIpi = Campo(this, gbIPI, "edtRazaoIpi", nullptr, 82, 18, 250);
  edtNcmIpi = Campo(this, gbIPI, "edtNcmIpi", "NCM", 340, 18, 90);

  pnBotom = new ui::Panel(this, "pnBotom", this);
  pnBotom->SetBounds(0, kAlturaTopo, 560, kAlturaRodape);
  cxButton1 = new ui::Button(this, "cxButton1", pnBotom);
  cxButton1->SetCaption("OK");
  cxButton1->SetBounds(240, 8, 80, 26);
  cxButton1->OnClick = ui::Handler(this, &TF_MsgRegraNaoLocalizada::cxButton1Click);
  // Routes closing through FormClose, which decides that the form is hidden and not destroyed.
  OnClose = [this](ui::Component* s, ui::CloseAction& a) { FormClose(s, a); };
}

// Overwrites every box and recomputes the layout from the top, so nothing of an earlier call
// remains if it runs again on the same dialog.
void TF_MsgRegraNaoLocalizada::Prepara(const db::DataSet& item, const db::DataSet& nota, bool FaltaICMS,
                                       bool FaltaIPI, bool FaltaPISCOFINS) {
  edtCodigoMaterial->SetText(Texto(item, "CODIGO_MATERIAL"));
  edtNomeMaterial->SetText(Texto(item, "NOME_MATERIAL"));
  edtCategoria->SetText(Texto(nota, "SEQUENCIAL_CATEGORIA_ENTRADA"));
  edtNomeCategoria->SetText(Texto(nota, "NOME_CATEGORIA"));
  const double entrada = Num(nota, "DATA_ENTRADA");
  edtDataEntrada->SetText(entrada > 0 ? db::FormatDateTime("dd/mm/yyyy", std::floor(entrada)) : std::string());
  // Supplier, company name and NCM are written to the boxes of every group that has them, even a
  // group that will be hidden; visibility is settled separately below.
  for (ui::Edit* e : {edtFornecedorPisCofins, edtFornecedorIpi}) e->SetText(Texto(nota, "CODIGO_FORNECEDOR"));
  for (ui::Edit* e : {edtRazaoPisCofins, edtRazaoIpi}) e->SetText(Texto(nota, "RAZAO_SOCIAL_FORNECEDOR"));
  for (ui::Edit* e : {edtNcmPisCofins, edtNcmIcms, edtNcmIpi}) e->SetText(Texto(item, "CODIGO_NCM"));
  edtUfOrigem->SetText(Texto(nota, "UF_CLIENTE_FORNECEDOR"));
  edtUfDestino->SetText(Texto(nota, "UF_EMPRESA"));
  DBEdit6->SetText(DescricaoNaturezaEstabelecimento(static_cast<int>(Num(nota, "NATUREZA_ESTABELECIMENTO"))));
  // The framing names the consumer on the ICMS rule and the simplified regime on the PIS/COFINS one.
  const int enquadramento = static_cast<int>(Num(nota, "ENQUADRAMENTO"));
  // Each box knows a single framing: 1 shows only on the ICMS rule and 2 only on the PIS/COFINS
  // one, so at least one of the two boxes is always blank.
  DBEdit7->SetText(enquadramento == 1 ? "Consumidor" : "");
  DBEdit15->SetText(enquadramento == 2 ? "Simples Nacional" : "");
  // The groups of the missing rules under the top panel, in the dialog's order; the dialog grows by each.
  int y = kAlturaTopo;
  const struct {
    ui::GroupBox* grupo;
    bool falta;
  } grupos[] = {{gbPISCOFINS, FaltaPISCOFINS}, {gbICMS, FaltaICMS}, {gbIPI, FaltaIPI}};
  // With ICMS and IPI missing, y starts at 162: ICMS goes to 166 and y becomes 162 + 62 + 8 = 232,
  // then IPI goes to 236 and y becomes 302. The button panel lands at 302 and the client height is
  // 344.
  for (const auto& g : grupos) {
    g.grupo->SetVisible(g.falta);
    // A hidden group does not advance y, so the visible ones close up without a gap.
    if (!g.falta) continue;
    g.grupo->SetTop(y + 4);
    y += g.grupo->Height() + 8;
  }
  pnBotom->SetTop(y);
  SetClientSize(560, y + kAlturaRodape);
}

void TF_MsgRegraNaoLocalizada::ChamaTela(const db::DataSet& item, const db::DataSet& nota, bool FaltaICMS,
                                         bool FaltaIPI, bool FaltaPISCOFINS) {
  Prepara(item, nota, FaltaICMS, FaltaIPI, FaltaPISCOFINS);
  ShowModal();
}

void TF_MsgRegraNaoLocalizada::ChamaTela(bool FaltaICMS, bool FaltaIPI, bool FaltaPISCOFINS) {
  TF_Nota_Entrada_Detalhe_Item_Novo* tela = F_Nota_Entrada_Detalhe_Item_Novo;
  // Without the item screen, its table or its invoice there is nothing to describe, and the method
  // returns without showing the dialog.
  if (!tela || !tela->MainTable || !tela->Nota()) return;
  ChamaTela(*tela->MainTable, *tela->Nota(), FaltaICMS, FaltaIPI, FaltaPISCOFINS);
}

void TF_MsgRegraNaoLocalizada::cxButton1Click(ui::Component*) { Close(); }

void TF_MsgRegraNaoLocalizada::FormClose(ui::Component*, ui::CloseAction& action) {
  // The dialog is released by whoever created it (MostraRegraNaoLocalizada), once it has returned.
  action = ui::CloseAction::Hide;
}

void MostraRegraNaoLocalizada(ui::Component* dono, bool faltaIcms, bool faltaIpi, bool faltaPisCofins) {
  // `dono` becomes the owner, but the dialog is still freed here explicitly instead of waiting for
  // the owner's end.
  auto* dialogo = ui::Form::Create<TF_MsgRegraNaoLocalizada>(dono);
  F_MsgRegraNaoLocalizada = dialogo;
  try {
    dialogo->ChamaTela(faltaIcms, faltaIpi, faltaPisCofins);
  } catch (...) {
    // The pointer is cleared before the form is freed, so it never refers to a destroyed dialog;
    // the exception then continues to the caller.
    F_MsgRegraNaoLocalizada = nullptr;
    ui::Free(dialogo);
    throw;
  }
  F_MsgRegraNaoLocalizada = nullptr;
  ui::Free(dialogo);
}
