// The item screen's tab "Previdência": the social-security withholding a service's buyer retains — the
// principal one on the service base, the additional one on the bases of special retirement after 15,
// 20 and 25 years — less what subcontractors withheld and what legal processes suspend. The tax type
// gives the rates (the gross-revenue rate for a supplier taxed on it); the database procedure
// computes both withholdings; the processes are kept by TF_Nota_Entrada_Detalhe_Item_Processos.
#include <QColor>
#include <cmath>
#include <memory>

#include "foundation/C_PesquisaGlobal2.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Application.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Messages.h"
#include "purchases/CamposNota.h"
#include "purchases/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "purchases/U_Nota_Entrada_Detalhe_Item_Processos.h"
#include "purchases/U_Nota_Entrada_Detalhe_Novo.h"

using T = TF_Nota_Entrada_Detalhe_Item_Novo;

namespace {

using campos_nota::Num;
using campos_nota::Texto;
using campos_nota::Valor;

const QColor kJanela(Qt::white), kFaceBotao(236, 233, 216), kAmareloClaro(255, 255, 174), kCinza(128, 128, 128);

db::Connection& Base() { return *DataModule_Library->Database1.Handle(); }

bool EmEdicao(const db::DataSet* d) {
  return d && (d->State() == db::DataSetState::Edit || d->State() == db::DataSetState::Insert);
}

// The tax types of the withholding the invoice's category may use.
std::string CondicaoTipoImposto(double categoria) {
  // Used both by the lookup and by the check of a typed code, so the two accept the same tax
  // types. The text starts with a space and is appended after WHERE or AND; the parentheses keep
  // the OR from loosening the conditions before it. An unset PERMITIR_TODAS_CATEGORIAS counts as
  // 1, open to every category. The category is put into the text as a whole number, not as a
  // parameter.
  return " ENTRADA = 1 AND REINF_RETENCAO_PREVIDENCIARIA = 1"
         " AND (NVL(PERMITIR_TODAS_CATEGORIAS, 1) = 1"
         "      OR EXISTS (SELECT 1 FROM TALVO_FIS.TIPO_IMPOSTO_CATEGORIA_ENTRADA TC"
         "                  WHERE TC.CODIGO_TIPO_IMPOSTO = TALVO_FIS.TIPO_IMPOSTO.CODIGO_TIPO_IMPOSTO"
         "                    AND TC.SEQUENCIAL_CATEGORIA_ENTRADA = " +
         db::FormatFloat("0", categoria) + "))";
}

void Escrevivel(ui::DBEdit* e, bool sim) {
  // The colour follows the read-only state, so an input that looks white can be typed into.
  e->SetReadOnly(!sim);
  e->SetColor(sim ? kJanela : kFaceBotao);
}

}  // namespace

// Builds the tab on pages and inputs that must already exist, prepares the procedure's parameters,
// connects the events and leaves everything disabled. LigaPrevidencia has to come later, because
// it binds the edits created here.
void T::CriaPrevidencia() {
  QWidget* aba = tbPrevidencia->Widget();
  const auto rotulo = [this](QWidget* pai, const char* nome, const char* texto, int x, int y, int w) {
    auto* l = new ui::Label(this, nome, pai);
    l->SetCaption(texto);
    l->SetBounds(x, y, w, 14);
    return l;
  };
  // The tag decides who controls writing: HabilitaPrevidencia opens and closes the edits with tag
  // 1, while it leaves the read-only state of those with tag 0 alone.
  const auto edit = [this](QWidget* pai, const char* nome, int x, int y, int w, int tag) {
    auto* e = new ui::DBEdit(this, nome, pai);
    e->SetBounds(x, y, w, 21);
    e->Tag = tag;
    return e;
  };
  const auto botao = [this](QWidget* pai, const char* nome, int x, int y) {
    auto* b = new ui::SpeedButton(this, nome, pai);
    b->SetCaption("...");
    b->SetBounds(x, y, 22, 21);
    return b;
  };
  // The types' inputs under the flag, the withholdings' pages below, the total on the right.
  for (const char* nome : {"lblTipoImposto", "lblTipoServico"})
    if (auto* l = Find<ui::Label>(nome)) l->SetVisible(false);
  pnlPrevClient = new ui::Panel(this, "pnlPrevClient", aba);
  pnlPrevClient->SetBounds(4, 24, 560, 52);
  QWidget* cli = pnlPrevClient->Widget();
  rotulo(cli, "lblPrevTipoImposto", "Tipo Imposto", 4, 6, 84);
  // This input already exists and is moved into the new panel. Qt hides a widget when its parent
  // changes, hence the show() below; the tag is set by hand because the edit helper did not create
  // it.
  edtTipoImposto->setParent(cli);
  edtTipoImposto->SetBounds(90, 2, 60, 21);
  edtTipoImposto->Tag = 1;
  edtTipoImposto->show();
  btnTipoImposto = botao(cli, "btnTipoImposto", 152, 2);
  txtTipoImposto = edit(cli, "txtTipoImposto", 176, 2, 370, 0);
  rotulo(cli, "lblPrevTipoServico", "Tipo Serviço", 4, 30, 84);
  // Moved in the same way as the tax type's input, and for the same reason shown again explicitly.
  edtTipoServico->setParent(cli);
  edtTipoServico->SetBounds(90, 26, 90, 21);
  edtTipoServico->Tag = 1;
  edtTipoServico->show();
  btnTipoServico = botao(cli, "btnTipoServico", 182, 26);
  txtTipoServico = edit(cli, "txtTipoServico", 206, 26, 340, 0);
  pgctrlPrevidRetencoes->SetBounds(4, 78, 730, 104);
  pnlTotalPrev = new ui::Panel(this, "pnlTotalPrev", aba);
  pnlTotalPrev->SetBounds(570, 24, 164, 52);
  rotulo(pnlTotalPrev->Widget(), "lblTotalGeralPrevidencia", "Total Retenção", 4, 4, 150);
  edtTotalGeralPrevidencia = edit(pnlTotalPrev->Widget(), "edtTotalGeralPrevidencia", 4, 22, 150, 0);

  // The page reads from left to right as the sum that AtualizaTotaisPrevidencia makes:
  // withholding, less subcontractors, less processes, equals the total.
  QWidget* p = tbPrincipal->Widget();
  rotulo(p, "lblPrevBase", "Base Retenção", 8, 4, 96);
  edtPrevBaseCalculo = edit(p, "edtPrevBaseCalculo", 8, 20, 96, 1);
  rotulo(p, "lblPrevAliq", "Alíquota", 110, 4, 60);
  // Tag 0 because a rate is not opened by the contribution flag but by
  // PERMITIR_ALIQUOTAS_DIVERSAS, in tbPrevidenciaShow.
  edtPrincipalAliq = edit(p, "edtPrincipalAliq", 110, 20, 60, 0);
  rotulo(p, "lblPrevApurada", "Retenção Apurada (+)", 166, 4, 130);
  edtPrincipalRetApurada = edit(p, "edtPrincipalRetApurada", 166, 20, 110, 0);
  rotulo(p, "lblPrevSub", "Ret. Subcontratados (-)", 302, 4, 140);
  edtPrincipalSub = edit(p, "edtPrincipalSub", 302, 20, 110, 1);
  rotulo(p, "lblPrevRetido", "Não Retidos por Processos (-)", 448, 4, 180);
  edtPrincipalRetido = edit(p, "edtPrincipalRetido", 448, 20, 110, 0);
  rotulo(p, "lblPrevTotalPrincipal", "TOTAL   = ", 628, 4, 90);
  edtPrincipalTotal = edit(p, "edtPrincipalTotal", 628, 20, 90, 0);
  // The link "Detalhes" under the processes' value.
  lblPrevProcessoPrincipal->SetVisible(false);
  lnkPrevProcessoPrincipal = new ui::SpeedButton(this, "lnkPrevProcessoPrincipal", p);
  lnkPrevProcessoPrincipal->SetCaption("Detalhes");
  lnkPrevProcessoPrincipal->SetBounds(448, 44, 70, 20);
  lnkPrevProcessoPrincipal->SetFontColor(QColor(Qt::blue));
  chkLiberaRetencaoPrincipal->SetBounds(166, 46, 180, 18);
  chkLiberaRetencaoPrincipal->SetCaption("Liberar Retenção Apurada");
  // Stays off until chkPossuiContribuicaoClick turns it on; HabilitaPrevidencia does not reach
  // check boxes.
  chkLiberaRetencaoPrincipal->SetEnabled(false);

  QWidget* a = tbAdicional->Widget();
  // One row for each retirement term. The first two members point at the form's own pointers, so
  // the loop below both creates the edits and stores them in the form.
  const struct {
    ui::DBEdit** base;
    ui::DBEdit** aliq;
    const char* nomeBase;
    const char* nomeAliq;
    const char* titulo;
    int x;
  } adicionais[] = {{&edt15Anos, &edtAliq15Anos, "edt15Anos", "edtAliq15Anos", "15 anos", 8},
                    {&edt20anos, &edtAliq20Anos, "edt20anos", "edtAliq20Anos", "20 anos", 136},
                    {&edt25Anos, &edtAliq25Anos, "edt25Anos", "edtAliq25Anos", "25 anos", 264}};
  for (const auto& d : adicionais) {
    rotulo(a, (std::string("lbl") + d.nomeBase).c_str(), d.titulo, d.x, 4, 120);
    *d.base = edit(a, d.nomeBase, d.x, 20, 80, 1);
    *d.aliq = edit(a, d.nomeAliq, d.x + 82, 20, 40, 0);
  }
  rotulo(a, "lblAdicionalApurada", "Retenção Apurada (+)", 392, 4, 130);
  edtAdicionalApurada = edit(a, "edtAdicionalApurada", 392, 20, 100, 0);
  rotulo(a, "lblValorProcessoAdicional", "Não Retido por Processo (-)", 528, 4, 170);
  edtValorProcessoAdicional = edit(a, "edtValorProcessoAdicional", 528, 20, 90, 0);
  rotulo(a, "lblAdicionalTotal", "TOTAL    =", 628, 4, 90);
  edtAdicionalTotal = edit(a, "edtAdicionalTotal", 628, 20, 90, 0);
  // The link "Detalhes" under the processes' value.
  lblPrevProcessoAdicional->SetVisible(false);
  lnkPrevProcessoAdicional = new ui::SpeedButton(this, "lnkPrevProcessoAdicional", a);
  lnkPrevProcessoAdicional->SetCaption("Detalhes");
  lnkPrevProcessoAdicional->SetBounds(528, 44, 70, 20);
  lnkPrevProcessoAdicional->SetFontColor(QColor(Qt::blue));
  chkLiberaRetencaoAdicional->SetBounds(392, 46, 100, 18);
  chkLiberaRetencaoAdicional->SetCaption("Liberar");
  chkLiberaRetencaoAdicional->SetEnabled(false);

  // The calculated withholdings start locked and grey; Liberacao opens them when the user releases
  // the value.
  for (ui::DBEdit* e : {edtPrincipalRetApurada, edtAdicionalApurada}) {
    e->SetEnabled(false);
    e->SetColor(kFaceBotao);
    e->SetFontColor(kCinza);
  }
  // Descriptions and results that are only shown. They are taken out of the tab order so that the
  // keyboard moves between inputs alone.
  for (ui::DBEdit* e : {txtTipoImposto, txtTipoServico, edtPrincipalRetido, edtPrincipalTotal,
                        edtValorProcessoAdicional, edtAdicionalTotal, edtTotalGeralPrevidencia}) {
    e->SetReadOnly(true);
    e->SetTabStop(false);
    e->SetColor(kFaceBotao);
  }

  // The parameters are declared by hand, and CalculaPrevidencia finds them by these names, so a
  // renamed one has to change in both places.
  strprcdCalculaPrevidencia.Name = "strprcdCalculaPrevidencia";
  strprcdCalculaPrevidencia.SetDatabase(&DataModule_Library->Database1);
  strprcdCalculaPrevidencia.StoredProcName = "TALVO_MAT.PKG_ITEM_ENTRADA.CALCULAR_IMPOSTOS_PREVIDENCIA";
  for (const char* nome : {"p_prev_base_calculo", "p_prev_aliquota", "p_valor_principal", "p_prev_base_15_anos",
                           "p_prev_aliquota_15_anos", "p_prev_base_20_anos", "p_prev_aliquota_20_anos",
                           "p_prev_base_25_anos", "p_prev_aliquota_25_anos", "p_valor_adicional"}) {
    const std::string n = nome;
    // The two values are InputOutput: they carry a starting value in and the calculated
    // withholding out.
    strprcdCalculaPrevidencia.Params().CreateParam(
        db::FieldType::Float, n,
        n == "p_valor_principal" || n == "p_valor_adicional" ? db::ParamDirection::InputOutput
                                                             : db::ParamDirection::Input);
  }

  chkLiberaRetencaoPrincipal->OnClick = ui::Handler(this, &T::chkLiberaRetencaoPrincipalClick);
  chkLiberaRetencaoAdicional->OnClick = ui::Handler(this, &T::chkLiberaRetencaoAdicionalClick);
  // F3 in a type's input opens its lookup while the button is on.
  edtTipoImposto->OnKeyDown = [this](ui::Component*, int& key, int) {
    if (key == Qt::Key_F3 && btnTipoImposto->Enabled()) btnTipoImposto->Click();
  };
  edtTipoServico->OnKeyDown = [this](ui::Component*, int& key, int) {
    if (key == Qt::Key_F3 && btnTipoServico->Enabled()) btnTipoServico->Click();
  };
  edtTipoImposto->OnExit = ui::Handler(this, &T::edtTipoImpostoExit);
  edtTipoServico->OnExit = ui::Handler(this, &T::edtTipoServicoExit);
  // A change in a base, a rate or the subcontractors' amount recalculates the whole tab.
  for (ui::DBEdit* e : {edtPrevBaseCalculo, edtPrincipalSub, edt15Anos, edt20anos, edt25Anos, edtPrincipalAliq,
                        edtAliq15Anos, edtAliq20Anos, edtAliq25Anos})
    e->OnExit = ui::Handler(this, &T::edtPrevBaseCalculoExit);
  // A typed withholding replaces the procedure's result, so leaving it only needs the totals
  // summed again.
  for (ui::DBEdit* e : {edtPrincipalRetApurada, edtAdicionalApurada})
    e->OnExit = ui::Handler(this, &T::edtPrincipalRetApuradaExit);
  HabilitaPrevidencia(false);
}

// Ties each edit to its field in the item. The edits must have been created by CriaPrevidencia,
// since the list holds their pointers as they are at this moment.
void T::LigaPrevidencia(db::DataSource* fonte) {
  const std::pair<ui::DBEdit*, const char*> edits[] = {
      {txtTipoImposto, "DESCRICAO_TIPO_IMPOSTO"},
      {txtTipoServico, "DESCRICAO_TIPO_SERVICO"},
      {edtPrevBaseCalculo, "PREV_BASE_CALCULO"},
      {edtPrincipalAliq, "PREV_ALIQUOTA"},
      {edtPrincipalRetApurada, "PREV_RETENCAO_PRINCIPAL"},
      {edtPrincipalSub, "PREV_RETENCAO_SUBCONTRATADO"},
      {edtPrincipalRetido, "PREV_VALOR_PROCESSO_PRINCIPAL"},
      {edtPrincipalTotal, "PREV_TOTAL_PRINCIPAL"},
      {edt15Anos, "PREV_BASE_15_ANOS"},
      {edt20anos, "PREV_BASE_20_ANOS"},
      {edt25Anos, "PREV_BASE_25_ANOS"},
      {edtAliq15Anos, "PREV_ALIQUOTA_15_ANOS"},
      {edtAliq20Anos, "PREV_ALIQUOTA_20_ANOS"},
      {edtAliq25Anos, "PREV_ALIQUOTA_25_ANOS"},
      {edtAdicionalApurada, "PREV_RETENCAO_ADICIONAL"},
      {edtValorProcessoAdicional, "PREV_VALOR_PROCESSO_ADICIONAL"},
      {edtAdicionalTotal, "PREV_TOTAL_ADICIONAL"},
      {edtTotalGeralPrevidencia, "PREV_TOTAL_GERAL"}};
  for (const auto& [e, campo] : edits) e->SetField(ui::BindField(fonte, campo));
}

// Switches the tab on or off as a whole. Besides disabling the controls it removes the click
// handlers, so an event that still reaches a button or link does nothing.
void T::HabilitaPrevidencia(bool habilitado) {
  btnTipoImposto->OnClick = habilitado ? ui::Handler(this, &T::btnTipoImpostoClick) : ui::NotifyEvent();
  btnTipoServico->OnClick = habilitado ? ui::Handler(this, &T::btnTipoServicoClick) : ui::NotifyEvent();
  lnkPrevProcessoPrincipal->OnClick = habilitado ? ui::Handler(this, &T::lblPrevProcessoPrincipalClick) : ui::NotifyEvent();
  lnkPrevProcessoAdicional->OnClick = habilitado ? ui::Handler(this, &T::lblPrevProcessoAdicionalClick) : ui::NotifyEvent();
  // Every label, button and edit of the tab's panels and pages; the typed inputs (tag 1) open for writing too.
  for (ui::Control* pai : std::initializer_list<ui::Control*>{pnlPrevClient, pnlTotalPrev, tbPrincipal, tbAdicional})
    for (ui::Control* c : ui::ChildControls(pai->Widget())) {
      // Controls of other kinds, such as the release check boxes, are skipped here;
      // chkPossuiContribuicaoClick enables those itself.
      auto* edit = dynamic_cast<ui::DBEdit*>(c);
      if (!edit && !dynamic_cast<ui::Label*>(c) && !dynamic_cast<ui::SpeedButton*>(c) &&
          !dynamic_cast<ui::CurrencyEdit*>(c))
        continue;
      c->SetEnabled(habilitado);
      // Edits with tag 0 keep their read-only state, so results and descriptions do not become
      // writable when the tab is enabled.
      if (edit && edit->Tag == 1) Escrevivel(edit, habilitado);
    }
}

// Works only while the item is being edited, so setting the check box during display changes
// nothing in the tab or the item.
void T::chkPossuiContribuicaoClick(ui::Component*) {
  if (!MainTable || !EmEdicao(MainTable)) return;
  db::DataSet& item = *MainTable;
  // In situation "F" the click is abandoned before any control or field is touched.
  if (Situacao() == "F") ui::Abort();
  const bool possui = chkPossuiContribuicao->Checked();
  HabilitaPrevidencia(possui);
  // The base is suggested only while it is zero, so one already typed is kept. Goods of 1000,
  // expenses of 50 and a discount of 30 give 1020, or 1050 when the discount is to be left out.
  if (possui && Num(&item, "PREV_BASE_CALCULO") == 0) {
    double base = Num(&item, "VALOR_MERCADORIA") + Num(&item, "DESPESAS_ACESSORIAS");
    if (!cbNaoConsideraDesconto->Checked()) base -= Num(&item, "DESCONTO_NOTA");
    item.FieldByName("PREV_BASE_CALCULO").SetAsFloat(base);
  }
  chkLiberaRetencaoPrincipal->SetEnabled(possui);
  chkLiberaRetencaoAdicional->SetEnabled(possui);
}

void T::btnTipoImpostoClick(ui::Component*) {
  if (!MainTable || !Nota()) return;
  if (edtTipoImposto->CanFocus()) edtTipoImposto->SetFocus();
  // The lookup form is created on first use and kept in the global pointer for later calls.
  if (!F_PesquisaGlobal2) F_PesquisaGlobal2 = ui::Form::Create<TF_PesquisaGlobal2>(GetApplication());
  const db::Value codigo = F_PesquisaGlobal2->Open(
      "SELECT /*PRG #1757*/ CODIGO_TIPO_IMPOSTO \"Código\", DESCRICAO \"Nome\" FROM TALVO_FIS.TIPO_IMPOSTO WHERE" +
          CondicaoTipoImposto(Num(Nota(), "SEQUENCIAL_CATEGORIA_ENTRADA")) + " ORDER BY DESCRICAO",
      1, 2, 1, pgWordSearch);
  if (codigo.IsNull()) return;
  // The item must be in edit before the field is set, and edtTipoImpostoExit would return at once
  // otherwise.
  if (!EmEdicao(MainTable)) MainTable->Edit();
  MainTable->FieldByName("CODIGO_TIPO_IMPOSTO").SetValue(codigo);
  // The edit has to show the chosen code before the exit handler runs, because that handler begins
  // with UpdateRecord, which goes from the edit to the field.
  edtTipoImposto->Refresh();
  edtTipoImpostoExit(edtTipoImposto);
}

// Reached both by leaving the input and from the lookup button, so a typed and a chosen code take
// the same path: look up the type, copy its rates to the item, recalculate, then reapply the
// formats and the rates' locks.
void T::edtTipoImpostoExit(ui::Component*) {
  if (!MainTable || !Nota() || !EmEdicao(MainTable)) return;
  db::DataSet& item = *MainTable;
  edtTipoImposto->UpdateRecord();
  // An empty code is accepted: the description is cleared, without a lookup or a message.
  if (Texto(&item, "CODIGO_TIPO_IMPOSTO").empty()) {
    item.FieldByName("DESCRICAO_TIPO_IMPOSTO").Clear();
    return;
  }
  // The same condition as the lookup's applies, so a typed code that exists but is not open to the
  // invoice's category is treated as not found.
  auto st = Base().Prepare(
      "SELECT /*PRG #1757*/ DESCRICAO, REINF_ALIQUOTA_CPRB, REINF_ALIQUOTA_PRINCIPAL, REINF_ALIQUOTA_15_ANOS,"
      "       REINF_ALIQUOTA_20_ANOS, REINF_ALIQUOTA_25_ANOS, NVL(PERMITIR_ALIQUOTAS_DIVERSAS, 0)"
      "  FROM TALVO_FIS.TIPO_IMPOSTO WHERE CODIGO_TIPO_IMPOSTO = :CODIGO AND" +
      CondicaoTipoImposto(Num(Nota(), "SEQUENCIAL_CATEGORIA_ENTRADA")));
  st.BindAll({{"CODIGO", Valor(&item, "CODIGO_TIPO_IMPOSTO")}});
  // The typed code stays for correction and the focus returns to it. The rates are not touched,
  // since the return comes before they are copied.
  if (!st.Step()) {
    item.FieldByName("DESCRICAO_TIPO_IMPOSTO").Clear();
    ui::MessageDlg("Código tipo imposto informado não foi encontrado.\r Verifique o cadastro de Tipo Imposto!",
                   ui::mtWarning, ui::mbOK);
    if (edtTipoImposto->CanFocus()) edtTipoImposto->SetFocus();
    return;
  }
  item.FieldByName("DESCRICAO_TIPO_IMPOSTO").SetValue(st.Column(0));
  // The supplier's flag chooses between two principal rates. With 3.5 as the gross-revenue rate
  // and 11 as the principal one, a supplier with flag 1 gets 3.5 and others get 11. The rates for
  // 15, 20 and 25 years do not depend on it.
  const bool sobreReceita =
      Num(BuscaCampo("TALVO_MAT.FORNECEDOR", "PREVIDENCIA_SOBRE_RECEITA_BRU", "CODIGO_FORNECEDOR",
                     Valor(Nota(), "CODIGO_FORNECEDOR"))) == 1;
  item.FieldByName("PREV_ALIQUOTA").SetValue(sobreReceita ? st.Column(1) : st.Column(2));
  item.FieldByName("PREV_ALIQUOTA_15_ANOS").SetValue(st.Column(3));
  item.FieldByName("PREV_ALIQUOTA_20_ANOS").SetValue(st.Column(4));
  item.FieldByName("PREV_ALIQUOTA_25_ANOS").SetValue(st.Column(5));
  // Copied into the item because tbPrevidenciaShow reads it there to decide whether the rates may
  // be typed.
  item.FieldByName("PERMITIR_ALIQUOTAS_DIVERSAS").SetValue(st.Column(6));
  // Only null amounts become zero; values already entered survive a change of tax type.
  for (const char* c : {"PREV_BASE_CALCULO", "PREV_RETENCAO_SUBCONTRATADO", "PREV_BASE_15_ANOS", "PREV_BASE_20_ANOS",
                        "PREV_BASE_25_ANOS", "PREV_RETENCAO_ADICIONAL"})
    if (item.FieldByName(c).IsNull()) item.FieldByName(c).SetAsFloat(0);
  // The calculation has to follow the copying of the rates, as it reads them from the item's
  // fields. The show handler then locks or opens the rates for the new type.
  CalculaPrevidencia();
  tbPrevidenciaShow(tbPrevidencia);
}

void T::btnTipoServicoClick(ui::Component*) {
  if (!MainTable) return;
  if (edtTipoServico->CanFocus()) edtTipoServico->SetFocus();
  if (!F_PesquisaGlobal2) F_PesquisaGlobal2 = ui::Form::Create<TF_PesquisaGlobal2>(GetApplication());
  const db::Value codigo = F_PesquisaGlobal2->Open(
      "SELECT /*PRG #1757*/ CODIGO \"Código\", DESCRICAO \"Descrição\" FROM TALVO_FIS.V_REINF_CLASSIFICACAO_SERVICOS"
      " ORDER BY CODIGO",
      1, 2, 1, pgWordSearch);
  if (codigo.IsNull()) return;
  // Same order as for the tax type: edit state, field, refreshed input, then the exit handler,
  // which fills in the description.
  if (!EmEdicao(MainTable)) MainTable->Edit();
  MainTable->FieldByName("CODIGO_TIPO_SERVICO").SetValue(codigo);
  edtTipoServico->Refresh();
  edtTipoServicoExit(edtTipoServico);
}

// Only the description depends on the service type, so no recalculation follows.
void T::edtTipoServicoExit(ui::Component*) {
  if (!MainTable || !EmEdicao(MainTable)) return;
  db::DataSet& item = *MainTable;
  edtTipoServico->UpdateRecord();
  if (Texto(&item, "CODIGO_TIPO_SERVICO").empty()) {
    item.FieldByName("DESCRICAO_TIPO_SERVICO").Clear();
    return;
  }
  const db::Value descricao = BuscaCampo("TALVO_FIS.V_REINF_CLASSIFICACAO_SERVICOS", "descricao", "codigo",
                                         db::Value(Texto(&item, "CODIGO_TIPO_SERVICO")));
  // Written before the null test on purpose of order: for an unknown code it replaces the previous
  // description with null, so the old text does not stay beside the new code.
  item.FieldByName("DESCRICAO_TIPO_SERVICO").SetValue(descricao);
  if (descricao.IsNull()) {
    ui::MessageDlg("Código tipo serviço informado não foi encontrado.", ui::mtWarning, ui::mbOK);
    if (edtTipoServico->CanFocus()) edtTipoServico->SetFocus();
  }
}

void T::edtPrevBaseCalculoExit(ui::Component* sender) {
  // The typed text must be in the field first, because CalculaPrevidencia reads the item's fields
  // and not the edits.
  if (auto* e = dynamic_cast<ui::DBEdit*>(sender)) e->UpdateRecord();
  CalculaPrevidencia();
}

void T::edtPrincipalRetApuradaExit(ui::Component* sender) {
  if (!EmEdicao(MainTable)) return;
  if (auto* e = dynamic_cast<ui::DBEdit*>(sender)) e->UpdateRecord();
  AtualizaTotaisPrevidencia();
}

// Sends bases and rates to the procedure, stores the withholdings it returns and then refreshes
// the totals. Neither the subcontractors' amount nor the processes' values are sent; they enter
// only in the totals.
void T::CalculaPrevidencia() {
  if (!MainTable) return;
  db::DataSet& item = *MainTable;
  // Pairs each input parameter with the item's field that supplies it; the two results are handled
  // apart.
  const std::pair<const char*, const char*> entradas[] = {
      {"p_prev_base_calculo", "PREV_BASE_CALCULO"},         {"p_prev_aliquota", "PREV_ALIQUOTA"},
      {"p_prev_base_15_anos", "PREV_BASE_15_ANOS"},         {"p_prev_aliquota_15_anos", "PREV_ALIQUOTA_15_ANOS"},
      {"p_prev_base_20_anos", "PREV_BASE_20_ANOS"},         {"p_prev_aliquota_20_anos", "PREV_ALIQUOTA_20_ANOS"},
      {"p_prev_base_25_anos", "PREV_BASE_25_ANOS"},         {"p_prev_aliquota_25_anos", "PREV_ALIQUOTA_25_ANOS"}};
  for (const auto& [parametro, campo] : entradas)
    strprcdCalculaPrevidencia.ParamByName(parametro).SetValue(db::Value(Num(&item, campo)));
  // These parameters keep the last call's results, and being InputOutput they would be sent back
  // in. They are set to zero so each calculation starts afresh.
  strprcdCalculaPrevidencia.ParamByName("p_valor_principal").SetValue(db::Value(0.0));
  strprcdCalculaPrevidencia.ParamByName("p_valor_adicional").SetValue(db::Value(0.0));
  strprcdCalculaPrevidencia.ExecProc();
  // Outside edit the results are dropped, because the fields cannot be written.
  if (!EmEdicao(MainTable)) return;
  // A released withholding belongs to the user and is not overwritten. Each release is tested
  // separately, so one value may be typed while the other is still calculated.
  if (!chkLiberaRetencaoPrincipal->Checked())
    item.FieldByName("PREV_RETENCAO_PRINCIPAL").SetValue(strprcdCalculaPrevidencia.ParamByName("p_valor_principal").Value());
  if (!chkLiberaRetencaoAdicional->Checked())
    item.FieldByName("PREV_RETENCAO_ADICIONAL").SetValue(strprcdCalculaPrevidencia.ParamByName("p_valor_adicional").Value());
  // Needed even when both values are released, since the subcontractors' or processes' amounts may
  // have changed.
  AtualizaTotaisPrevidencia();
}

// Derives the three totals from fields already in the item; it calls no procedure, so it is enough
// after a typed withholding.
void T::AtualizaTotaisPrevidencia() {
  if (!EmEdicao(MainTable)) return;
  db::DataSet& item = *MainTable;
  // In cents, so 110 - 10 - 30 is 70 exactly.
  const auto c = [&item](const char* campo) { return std::llround(Num(&item, campo) * 100.0); };
  // Rounding each amount to whole cents removes binary noise: 0.29 * 100 is slightly under 29 and
  // becomes 29. The subtraction is then between integers.
  const long long principal = c("PREV_RETENCAO_PRINCIPAL") - c("PREV_RETENCAO_SUBCONTRATADO") -
                              c("PREV_VALOR_PROCESSO_PRINCIPAL");
  // Subcontractors' withholding reduces only the principal part. With 50 additional and 20
  // suspended this gives 30.
  const long long adicional = c("PREV_RETENCAO_ADICIONAL") - c("PREV_VALOR_PROCESSO_ADICIONAL");
  item.FieldByName("PREV_TOTAL_PRINCIPAL").SetAsFloat(static_cast<double>(principal) / 100.0);
  item.FieldByName("PREV_TOTAL_ADICIONAL").SetAsFloat(static_cast<double>(adicional) / 100.0);
  // Added in cents before the division, so the general total equals the two totals shown: 70 and
  // 30 give 100.
  item.FieldByName("PREV_TOTAL_GERAL").SetAsFloat(static_cast<double>(principal + adicional) / 100.0);
}

// Runs when the tab is shown and again after a tax type is loaded, since a new type may change
// whether the rates can be typed.
void T::tbPrevidenciaShow(ui::Component*) {
  if (!MainTable || !MainTable->Active()) return;
  for (const char* c : {"PREV_BASE_CALCULO", "PREV_RETENCAO_PRINCIPAL", "PREV_RETENCAO_SUBCONTRATADO",
                        "PREV_VALOR_PROCESSO_PRINCIPAL", "PREV_TOTAL_PRINCIPAL", "PREV_BASE_15_ANOS",
                        "PREV_BASE_20_ANOS", "PREV_BASE_25_ANOS", "PREV_RETENCAO_ADICIONAL",
                        "PREV_VALOR_PROCESSO_ADICIONAL", "PREV_TOTAL_ADICIONAL", "PREV_TOTAL_GERAL"})
    if (db::Field* f = MainTable->FindField(c)) f->DisplayFormat = ",0.00";
  // The type's own rates are fixed unless it allows different ones; then all four rate inputs open
  // together.
  const bool diversas = Num(MainTable, "PERMITIR_ALIQUOTAS_DIVERSAS") != 0;
  for (ui::DBEdit* e : {edtPrincipalAliq, edtAliq15Anos, edtAliq20Anos, edtAliq25Anos}) Escrevivel(e, diversas);
}

namespace {

// The typed withholding: yellow and open while released, grey and computed otherwise.
void Liberacao(ui::DBEdit* e, bool liberada) {
  // Enabled and read-only change together: an input that is enabled but read-only could not take
  // the released value.
  e->SetEnabled(liberada);
  e->SetReadOnly(!liberada);
  e->SetColor(liberada ? kAmareloClaro : kFaceBotao);
  e->SetFontColor(liberada ? QColor(Qt::black) : kCinza);
}

}  // namespace

// Brings both inputs in line with their check boxes without calculating, so it leaves the item's
// values as they are.
void T::MostraLiberacoesPrevidencia() {
  Liberacao(edtPrincipalRetApurada, chkLiberaRetencaoPrincipal->Checked());
  Liberacao(edtAdicionalApurada, chkLiberaRetencaoAdicional->Checked());
}

void T::chkLiberaRetencaoPrincipalClick(ui::Component*) {
  // On release the calculated value remains as a starting point. When the release is withdrawn the
  // procedure runs again and its result replaces the typed value, which works because
  // CalculaPrevidencia finds the box already cleared.
  Liberacao(edtPrincipalRetApurada, chkLiberaRetencaoPrincipal->Checked());
  if (!chkLiberaRetencaoPrincipal->Checked()) CalculaPrevidencia();
}

void T::chkLiberaRetencaoAdicionalClick(ui::Component*) {
  // Same rule for the additional withholding; recalculating leaves the principal one alone if that
  // is still released.
  Liberacao(edtAdicionalApurada, chkLiberaRetencaoAdicional->Checked());
  if (!chkLiberaRetencaoAdicional->Checked()) CalculaPrevidencia();
}

// The number selects the kind of process and the column receives their sum; the two must go
// together, 0 with the principal and 1 with the additional.
void T::lblPrevProcessoPrincipalClick(ui::Component*) { AbreProcessosPrevidencia(0, "PREV_VALOR_PROCESSO_PRINCIPAL"); }

void T::lblPrevProcessoAdicionalClick(ui::Component*) { AbreProcessosPrevidencia(1, "PREV_VALOR_PROCESSO_ADICIONAL"); }

void T::AbreProcessosPrevidencia(int tipo, const char* coluna) {
  if (!MainTable || !Nota()) return;
  db::DataSet& item = *MainTable;
  // The processes belong to a stored item: it is saved (with the header's item checks) first.
  Grava();
  // Saving may take the item out of edit, and both the sum below and CalculaPrevidencia's results
  // need it there.
  if (!EmEdicao(MainTable)) item.Edit();
  // The item's key is read after the save, so a newly inserted item is passed with the key it was
  // stored under.
  std::unique_ptr<TF_Nota_Entrada_Detalhe_Item_Processos> dialogo(new TF_Nota_Entrada_Detalhe_Item_Processos(
      GetApplication(), Num(&item, "SEQUENCIAL_ITEM_ENTRADA"), TipoProcessoPrevidencia(tipo),
      Num(Nota(), "CODIGO_EMPRESA")));
  dialogo->ShowModal();
  // The sum is taken however the dialog was closed, as its result is not examined. It has to be in
  // the field before the recalculation, whose totals subtract it: 110 withheld, 10 from
  // subcontractors and 30 in processes leave 70.
  item.FieldByName(coluna).SetAsFloat(dialogo->valorTotalDosProcessos());
  CalculaPrevidencia();
}
