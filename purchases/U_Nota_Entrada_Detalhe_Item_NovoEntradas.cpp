// The item screen's inputs: what entering and leaving each does (see the header).
#include "purchases/U_Nota_Entrada_Detalhe_Item_NovoEntradas.h"

#include <QColor>
#include <cmath>

#include "foundation/C_PesquisaGlobal.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_RegraImpostoEntrada.h"
#include "foundation/U_TALVO.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Application.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Messages.h"
#include "purchases/CamposNota.h"
#include "purchases/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "purchases/U_Nota_Entrada_Detalhe_Item_NovoCusto.h"
#include "purchases/U_Nota_Entrada_Detalhe_Item_NovoValidacao.h"
#include "purchases/U_Nota_Entrada_Detalhe_Novo.h"

namespace {

using campos_nota::Num;
using campos_nota::Texto;
using campos_nota::Valor;

// Three background colours tell the state of an input: white is open, menu grey is disabled by
// Habilita, and the button face is an edit that Trava made read-only but left enabled. The yellow
// used in chkLiberadoICMSClick marks a fourth state, an edit opened through its release switch.
const QColor kJanela(Qt::white), kMenu(240, 240, 240), kFaceBotao(236, 233, 216);

// Fetched on every call instead of being kept, so the queries here run on whatever handle the data
// module holds at that moment. DataModule_Library must exist before any handler runs, as nothing
// here tests it.
db::Connection& Base() { return *DataModule_Library->Database1.Handle(); }

// A rule's or a column's value as a number: empty, or a text that is no number, counts 0.
double Numero(const db::Value& v) {
  // Null is tested first, then the text is parsed. So null gives 0, "12" gives 12, and "abc" gives
  // 0 instead of an error.
  if (v.IsNull()) return 0;
  double n = 0;
  return db::TryStrToFloat(v.AsString(), n) ? n : 0;
}
// The column takes the value unless it already holds it (an opening does not mark the row changed).
void Poe(db::DataSet& d, const char* nome, const db::Value& v) {
  // A column missing from the dataset is skipped silently, so the handlers can write optional
  // columns without testing for them first. A misspelt name therefore shows no error either: the
  // value is simply not stored.
  db::Field* f = d.FindField(nome);
  if (!f) return;
  if (f->IsNull() && v.IsNull()) return;
  // The comparison is by text, not by number: 18 over a column that reads "18" writes nothing,
  // while a value whose text differs is written even if the number is the same. A null on just one
  // side counts as a difference and is written.
  if (!f->IsNull() && !v.IsNull() && f->AsString() == v.AsString()) return;
  f->SetValue(v);
}
// Disabling goes further than Trava: the control cannot take the focus, and the exits that test
// Enabled() then do nothing for it.
void Habilita(ui::Control* c, bool on) {
  c->SetEnabled(on);
  c->SetColor(on ? kJanela : kMenu);
}
// An edit the release switch locks: read-only on the button face, grey text.
void Trava(ui::DBEdit* e) {
  // The edit stays enabled, so it can still be entered and its text read or copied. Code that must
  // respect this lock has to test ReadOnly() as well as Enabled(), as ValorSaida does.
  e->SetReadOnly(true);
  e->SetColor(kFaceBotao);
  e->SetFontColor(QColor(128, 128, 128));
}
// Reads the setting at each call. When true, the CFOP exit skips its credit and state checks, a
// failed situation check does not pull the focus back, and DBEdit1Exit takes the material's IVA
// data.
bool Exterior() { return LeConfiguracao("CODIGO_PAIS_EMPRESA").AsFloat() == 5860; }

}  // namespace

// Returns a reference to one shared, replaceable callback, created at the first call with the
// message box as its default. Whoever assigns another one changes it for the whole program. It may
// also be emptied: RegrasImpostoAutomatico tests it before calling it.
AvisoRegraNaoLocalizada& MostraRegraNaoLocalizada() {
  static AvisoRegraNaoLocalizada aviso = [](ui::Component*, bool icms, bool ipi, bool pisCofins) {
    std::string faltam;
    // Joins the names of the missing rules, with the comma put in front of every name but the
    // first. With ICMS and PIS/COFINS missing and IPI found, the text is "ICMS, PIS/COFINS".
    for (const auto& [falta, nome] : {std::pair{icms, "ICMS"}, std::pair{ipi, "IPI"}, std::pair{pisCofins, "PIS/COFINS"}})
      if (falta) faltam += std::string(faltam.empty() ? "" : ", ") + nome;
    ui::MessageDlg("Regra de impostos de entrada não localizada para este produto: " + faltam +
                       ". Por favor, cadastre a regra antes de informar os impostos do item.",
                   ui::mtWarning, ui::mbOK);
  };
  return aviso;
}

// The company's own rate when it has one, else the rate without company (nulls sort apart per back-end,
// so the order says it).
double BuscaAliquotaObservacaoImposto(double tipoImposto, const std::string& cfop, double empresa) {
  // The NVL lets a row without company match whatever company is asked for, so up to two kinds of
  // row can come back: the company's own and the general one. The ORDER BY gives the own row 0 and
  // the general row 1, and the value is taken from the first. Without it, either rate could win.
  const db::Value v = Base().QueryValue(
      "SELECT /*PRG #1757*/ obs.Aliquota FROM talvo_mat.observacao_imposto obs"
      " WHERE obs.sequencial_natureza_operacao = :sequencial_natureza_operacao"
      "   AND obs.codigo_tipo_imposto = :tipo_imposto"
      "   AND NVL(obs.codigo_empresa, :codigo_empresa) = :codigo_empresa"
      " ORDER BY CASE WHEN obs.codigo_empresa IS NULL THEN 1 ELSE 0 END",
      {{"sequencial_natureza_operacao", cfop}, {"tipo_imposto", tipoImposto}, {"codigo_empresa", empresa}});
  // No row, or a row with an empty rate, counts as rate 0 and is not reported as an error.
  return v.IsNull() ? 0 : v.AsFloat();
}

// Returns a fraction, not a percentage, because the rate is divided by 100 at the end. The rate
// comes from BuscaAliquotaObservacaoImposto, for the item's CFOP and company, and a presumed
// credit scales it down.
double BuscaAliquotaPisCofins(const db::DataSet& item, int imposto) {
  // The presumed credit of the product's classification, else of the material's own.
  const db::Value presumido = Base().QueryValue(
      "SELECT /*PRG #1757*/ NVL((SELECT MAX(CF.CREDITO_PRESUMIDO_PIS_COFINS) FROM TALVO_VEN.PRODUTO P,"
      "                                 TALVO_FIS.CLASSIFICACAO_FISCAL CF"
      "                           WHERE P.CODIGO_MATERIAL = :material"
      "                             AND CF.ID_CLASSIFICACAO_FISCAL = P.ID_CLASSIFICACAO_FISCAL),"
      "           (SELECT CF.CREDITO_PRESUMIDO_PIS_COFINS FROM TALVO_MAT.MATERIAL M, TALVO_FIS.CLASSIFICACAO_FISCAL CF"
      "             WHERE M.CODIGO_MATERIAL = :material AND CF.ID_CLASSIFICACAO_FISCAL = M.ID_CLASSIFICACAO_FISCAL))"
      "  FROM DUAL",
      {{"material", Num(&item, "CODIGO_MATERIAL")}});
  // The credit is a percentage and becomes a fraction here. With a credit of 60 and a rate of
  // 1.65, p is 0.6 and the result is 0.6 * 1.65 / 100 = 0.0099. With no credit the result is 1.65
  // / 100 = 0.0165.
  const double p = presumido.IsNull() ? 0 : presumido.AsFloat() / 100;
  // An item dataset without the company column asks with company 0, which still finds the rates
  // registered without a company.
  const double empresa = item.FindField("CODIGO_EMPRESA") ? Num(&item, "CODIGO_EMPRESA") : 0;
  const double a = BuscaAliquotaObservacaoImposto(imposto, Texto(&item, "CODIGO_NATUREZA_OPERACAO"), empresa);
  return p > 0 ? p * a / 100 : a / 100;
}

// ------------------------------------------------------------------------------------------ wiring

void TF_Nota_Entrada_Detalhe_Item_Novo::LigaEntradas() {
  // These edits share one enter handler, which notes the value they hold on entry. Their exits
  // compare against that note to know whether the clerk changed anything, so an edit whose exit
  // compares an old value has to be in this list too.
  for (ui::DBEdit* e : {DBEdit4, DBEdit16, DBEdit_BaseIcms, DBEdit_ValorIcms, Edt_ValorIcmsDestacadoNfe, DBEdit37,
                        DBEdit5, DBEdit_BaseIpi, DBEdit_BasePis, DBEdit_BaseCofins, DBEdit53, DBEdit54, DBEdit_BaseIss,
                        DBEdit_AliquotaIss, DBEdit46, DBEdit3, DBEdit12, DBEdit13, DBEdit14, DBEdit15, DBEdit17,
                        DBEdit18, DBEdit20, DBEdit38, DBEdit51})
    e->OnEnter = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Item_Novo::ValorEnter);
  // Pairs each edit with the exit that handles it. The retained and the plain ICMS ST value share
  // one exit, since both lead to the same recalculation of totals.
  const struct {
    ui::DBEdit* e;
    void (TF_Nota_Entrada_Detalhe_Item_Novo::*h)(ui::Component*);
  } saidas[] = {{DBEdit4, &TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit4Exit},
                {DBEdit16, &TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit16Exit},
                {DBEdit_BaseIcms, &TF_Nota_Entrada_Detalhe_Item_Novo::BaseIcmsExit},
                {DBEdit_ValorIcms, &TF_Nota_Entrada_Detalhe_Item_Novo::ValorIcmsExit},
                {Edt_ValorIcmsDestacadoNfe, &TF_Nota_Entrada_Detalhe_Item_Novo::ValorIcmsDestacadoExit},
                {edtIcmsDiferido, &TF_Nota_Entrada_Detalhe_Item_Novo::edtIcmsDiferidoExit},
                {DBEdit5, &TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit5Exit},
                {DBEdit_BaseIpi, &TF_Nota_Entrada_Detalhe_Item_Novo::BaseIpiExit},
                {DBEdit_BasePis, &TF_Nota_Entrada_Detalhe_Item_Novo::BasePisExit},
                {DBEdit_BaseCofins, &TF_Nota_Entrada_Detalhe_Item_Novo::BaseCofinsExit},
                {DBEdit53, &TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit53Exit},
                {DBEdit54, &TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit54Exit},
                {DBEdit_BaseIss, &TF_Nota_Entrada_Detalhe_Item_Novo::BaseIssExit},
                {DBEdit_AliquotaIss, &TF_Nota_Entrada_Detalhe_Item_Novo::AliquotaIssExit},
                {DBEdit46, &TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit46Exit},
                {DBEdit_ValorIcmsSt, &TF_Nota_Entrada_Detalhe_Item_Novo::ValorIcmsStExit},
                {DBEdit_ValorIcmsStRetido, &TF_Nota_Entrada_Detalhe_Item_Novo::ValorIcmsStExit},
                {DBEdit18, &TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit18Exit},
                {DBEdit20, &TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit20Exit},
                {DBEdit38, &TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit38Exit},
                {DBEdit51, &TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit51Exit},
                {DBEdit49, &TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit49Exit},
                {DBEdit50, &TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit50Exit},
                {DBEditCSTOBS, &TF_Nota_Entrada_Detalhe_Item_Novo::DBEditCSTOBSExit}};
  for (const auto& s : saidas) s.e->OnExit = ui::Handler(this, s.h);
  // The ICMS value typed (or computed) reaches the ICMS shown on the document at once.
  DBEdit_ValorIcms->OnChange = [this](ui::Component*) { AtualizaIcmsDestacadoPisCofins(); };
  // The CST takes digits only.
  DBEdit20->OnKeyPress = [](ui::Component*, char16_t& key) {
    // Backspace passes as well, so a wrong digit can be erased. Setting the key to 0 swallows the
    // character before the edit sees it.
    if (!((key >= u'0' && key <= u'9') || key == u'\b')) key = 0;
  };
  // The seven release switches share one handler, which tells them apart by comparing the sender's
  // pointer. A switch added here without a branch in chkLiberadoICMSClick would do nothing when
  // clicked.
  for (ui::CheckBox* c : std::initializer_list<ui::CheckBox*>{chkLiberadaBaseICMS, chkLiberadoICMS, chkLiberadoIPI,
                                                              chkLiberadoPIS, chkLiberadoCOFINS, chkLiberadoISS,
                                                              chkLiberadaValorDesoneracao})
    c->OnClick = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Item_Novo::chkLiberadoICMSClick);
  for (ui::CheckBox* c : std::initializer_list<ui::CheckBox*>{chkLiberadoICMS, chkLiberadoIPI, chkLiberadoPIS,
                                                              chkLiberadoCOFINS, chkLiberadoISS})
    c->SetHint("Alterar o valor do imposto");
  // All three boxes run the same handler, and it reads the state of dbCheckImprimeObsLivros, not
  // that of the box clicked.
  for (ui::CheckBox* c : std::initializer_list<ui::CheckBox*>{dbCheckImprimeObsLivros, ckbBaseICMSPauta, ckbBaseICMSSTPauta})
    c->OnClick = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Item_Novo::dbCheckImprimeObsLivrosClick);
  cbTipoAplicacao->OnClick = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Item_Novo::cbTipoAplicacaoClick);
  cbNaoConsideraDesconto->OnClick = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Item_Novo::cbNaoConsideraDescontoClick);
  PageControl4->OnChange = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Item_Novo::PageControl4Change);
  b_fornecedor->OnClick = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Item_Novo::b_fornecedorClick);
  DBEdit1->OnKeyDown = [this](ui::Component*, int& key, int) {
    // The shortcut obeys the button: while the button is disabled, F3 opens no lookup either.
    if (key == Qt::Key_F3 && b_fornecedor->Enabled()) b_fornecedor->Click();
  };
  Edit1->OnExit = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Item_Novo::Edit1Exit);
  DBLCBFormatoICMSST->OnSelect = [this](ui::Component*) {
    // The chosen format must reach the row first. ValorIcmsStExit reads FORMATO_ICMS_ST_RETIDO
    // from the dataset, and would otherwise work with the format selected before.
    DBLCBFormatoICMSST->UpdateRecord();
    AplicaSituacoes(OpcoesTributos{});
    ValorIcmsStExit(DBEdit_ValorIcmsStRetido);
  };
}

// ------------------------------------------------------------------------------ release switches

void TF_Nota_Entrada_Detalhe_Item_Novo::RetiraLiberacao(ui::CheckBox* caixa) {
  if (caixa->Checked())
    caixa->SetChecked(false);  // its click runs the handler
  else
    chkLiberadoICMSClick(caixa);
}

// Takes back the first releases in the order of the list, so the count chooses which ones. 3
// covers the ICMS base, ICMS and IPI; 6 adds COFINS, PIS and ISS; 7 also takes the desoneration
// value. Reordering the list would change what the callers reset. A count above 7 stops at the end
// of the list.
void TF_Nota_Entrada_Detalhe_Item_Novo::ZeraLiberacoes(int quantas) {
  ui::CheckBox* const caixas[] = {chkLiberadaBaseICMS, chkLiberadoICMS, chkLiberadoIPI, chkLiberadoCOFINS,
                                  chkLiberadoPIS,      chkLiberadoISS,  chkLiberadaValorDesoneracao};
  for (int i = 0; i < quantas && i < 7; ++i) RetiraLiberacao(caixas[i]);
}

// Runs both for the clerk's click and for a change made by code. It stores the switch in its
// column, opens or locks the value input, and, when the clerk turned the switch off, has
// AplicaSituacoes compute the value again. Outside edit mode it does nothing, so showing a stored
// row does not alter it.
void TF_Nota_Entrada_Detalhe_Item_Novo::chkLiberadoICMSClick(ui::Component* sender) {
  auto* caixa = dynamic_cast<ui::CheckBox*>(sender);
  if (!caixa || !MainTable || !Editando()) return;
  db::DataSet& item = *MainTable;
  const bool marcado = caixa->Checked();
  // The box has the focus only when the clerk clicked it. When RetiraLiberacao turns it off from
  // an edit's exit, the focus is elsewhere, so no recalculation starts here; the exit does a
  // single one itself, after all the switches are set.
  const bool peloUsuario = ActiveControl() == caixa;
  // Stores the box's present state, 1 or 0, not the state at the start of the click. A nested
  // click that has just turned the box off therefore leaves 0 in the column.
  const auto guarda = [&](const char* campo, const ui::CheckBox* c) {
    Poe(item, campo, db::Value(c->Checked() ? 1 : 0));
  };
  const auto solta = [](ui::DBEdit* e) {
    e->SetReadOnly(false);
    e->SetColor(QColor(255, 255, 174));
    e->SetFontColor(Qt::black);
  };
  OpcoesTributos o;
  if (caixa == chkLiberadaBaseICMS) {
    guarda("TRIBUTACAO_ALTERADA_MANUAL", caixa);
    if (marcado) solta(DBEdit_BaseIcms);
    else Trava(DBEdit_BaseIcms);
    if (marcado && DBEdit_BaseIcms->CanFocus()) DBEdit_BaseIcms->SetFocus();
    if (peloUsuario) {
      // A released ICMS value does not outlive a change of the base's release. This SetChecked
      // re-enters the handler for the ICMS switch, but the focus is still on the base switch, so
      // the nested run does not recalculate and the call below does the work once.
      if (chkLiberadoICMS->Checked()) chkLiberadoICMS->SetChecked(false);
      o.atualiza_valor_imposto = true;
      // With the base released, the base in the row stands and just the ICMS value follows it.
      // With the release taken back, the ICMS base is computed again and so are the PIS/COFINS
      // base and both values.
      o.atualiza_base = o.atualiza_base_pis_cofins = o.atualiza_valor_pis = o.atualiza_valor_cofins = !marcado;
      AplicaSituacoes(o);
    }
  } else if (caixa == chkLiberadoICMS) {
    guarda("LIBERADO_VALOR_ICMS_NFE", caixa);
    // Without a tax situation there is nothing to release. Turning the box off runs this handler
    // again, which overwrites the 1 just stored with 0; then the input is locked and the rest is
    // skipped.
    if (Texto(&item, "CODIGO_SITUACAO_TRIBUTARIA").empty()) {
      if (caixa->Checked()) caixa->SetChecked(false);
      Trava(DBEdit_ValorIcms);
      return;
    }
    // The edit is opened first and then handed, with its switch, to the situation check. From
    // there on the code reads the switch itself again instead of marcado, so that the state left
    // by the check counts.
    solta(DBEdit_ValorIcms);
    ValidaSituacaoIcmsEntrada(Texto(&item, "CODIGO_SITUACAO_TRIBUTARIA"), false, DBEdit4,
                              Num(&Q_Categoria, "NOTA_TRANSFERENCIA_ICMS"), DBEdit_ValorIcms, chkLiberadoICMS,
                              Texto(Nota(), "SEQUENCIAL_CATEGORIA_ENTRADA"), Num(&Q_Categoria, "POSSUI_REGIME_ESPECIAL"));
    if (chkLiberadoICMS->Checked() && DBEdit_ValorIcms->CanFocus()) DBEdit_ValorIcms->SetFocus();
    if (!chkLiberadoICMS->Checked() && peloUsuario) {
      o.atualiza_valor_imposto = true;
      AplicaSituacoes(o);
    }
  } else if (caixa == chkLiberadaValorDesoneracao) {
    guarda("LIBERA_VALOR_DESONERACAO", caixa);
    if (Texto(&item, "CODIGO_SITUACAO_TRIBUTARIA").empty()) {
      if (caixa->Checked()) caixa->SetChecked(false);
      Trava(Edt_ValorDesoneracao);
      return;
    }
    if (marcado) solta(Edt_ValorDesoneracao);
    else Trava(Edt_ValorDesoneracao);
    if (marcado && Edt_ValorDesoneracao->CanFocus()) Edt_ValorDesoneracao->SetFocus();
    // Taking the release back computes just the desoneration value; the other options keep their
    // defaults.
    if (!marcado && peloUsuario) {
      o.atualiza_valor_desoneracao = true;
      AplicaSituacoes(o);
    }
    Edt_ValorDesoneracao->SetEnabled(marcado);
  } else if (caixa == chkLiberadoIPI) {
    guarda("LIBERADO_VALOR_IPI_NFE", caixa);
    if (Texto(&item, "SITUACAO_TRIBUTARIA_IPI").empty()) {
      if (caixa->Checked()) caixa->SetChecked(false);
      Trava(DBEdit5);
      return;
    }
    DBEdit5->SetReadOnly(false);
    ValidaSituacaoIpiEntrada(Texto(&item, "SITUACAO_TRIBUTARIA_IPI"), false, DBEdit5, DBEdit_ValorIpiNfe, chkLiberadoIPI);
    if (chkLiberadoIPI->Checked() && DBEdit_ValorIpiNfe->CanFocus()) {
      DBEdit_ValorIpiNfe->SetFocus();
    } else if (!chkLiberadoIPI->Checked() && peloUsuario) {
      o.atualiza_valor_ipi = true;
      AplicaSituacoes(o);
    }
  } else if (caixa == chkLiberadoPIS || caixa == chkLiberadoCOFINS) {
    // Both columns are stored whichever of the two boxes was clicked, so the pair in the row
    // agrees with the pair on the screen.
    guarda("LIBERADO_VALOR_PIS_NFE", chkLiberadoPIS);
    guarda("LIBERADO_VALOR_COFINS_NFE", chkLiberadoCOFINS);
    // One situation governs both taxes: DBEdit51Exit copies the PIS situation to COFINS. Without
    // it, both switches go off and both values are locked, even if just one was clicked.
    if (Texto(&item, "SITUACAO_TRIBUTARIA_PIS").empty()) {
      for (ui::CheckBox* c : std::initializer_list<ui::CheckBox*>{chkLiberadoPIS, chkLiberadoCOFINS})
        if (c->Checked()) c->SetChecked(false);
      Trava(DBEdit_ValorPis);
      Trava(DBEdit_ValorCofins);
      return;
    }
    solta(DBEdit_ValorPis);
    solta(DBEdit_ValorCofins);
    ValidaSituacaoPisCofinsEntrada(Texto(&item, "SITUACAO_TRIBUTARIA_PIS"), false, DBEdit53, DBEdit_ValorPis, DBEdit54,
                                   DBEdit_ValorCofins, chkLiberadoPIS, chkLiberadoCOFINS);
    if (caixa->Checked()) {
      if (caixa == chkLiberadoPIS && DBEdit_ValorPis->CanFocus()) DBEdit_ValorPis->SetFocus();
      else if (caixa == chkLiberadoCOFINS && DBEdit_ValorCofins->CanFocus()) DBEdit_ValorCofins->SetFocus();
    } else if (peloUsuario) {
      // Recalculates just the tax whose switch was turned off; a value released for the other tax
      // stays as typed.
      o.atualiza_valor_pis = caixa == chkLiberadoPIS;
      o.atualiza_valor_cofins = caixa == chkLiberadoCOFINS;
      AplicaSituacoes(o);
    }
  } else if (caixa == chkLiberadoISS) {
    guarda("LIBERADO_VALOR_ISS", caixa);
    // ISS has no situation code, so a base and a rate above zero take its place as the condition
    // for a release. With a base of 100 and a rate of 0 the box goes off again and the value is
    // locked.
    if (Num(&item, "BASE_CALCULO_ISS") <= 0 || Num(&item, "ALIQUOTA_ISS") <= 0) {
      if (caixa->Checked()) caixa->SetChecked(false);
      Trava(DBEdit_ValorIss);
      return;
    }
    solta(DBEdit_ValorIss);
    LiberaCampoImpostoBaseAliquota(DBEdit_BaseIss, DBEdit_AliquotaIss, DBEdit_ValorIss, chkLiberadoISS);
    if (chkLiberadoISS->Checked() && DBEdit_ValorIss->CanFocus()) {
      DBEdit_ValorIss->SetFocus();
    } else if (!chkLiberadoISS->Checked() && peloUsuario) {
      o.atualiza_valor_iss = true;
      AplicaSituacoes(o);
    }
  } else {
    return;
  }
  // Reached by the branches that did not return early. It comes last so that the settings of the
  // automatic entry-tax rules are applied over the inputs that the branch has just opened.
  ConfiguraImpostoEntradaAutomatico();
}

// ---------------------------------------------------------------------------------- value inputs

void TF_Nota_Entrada_Detalhe_Item_Novo::ValorEnter(ui::Component* sender) {
  if (!MainTable) return;
  const db::DataSet* item = MainTable;
  // Done before the note is taken, because it may disable the very edit being entered. The exits
  // of price, quantity and merchandise value test Enabled(), so they then do nothing.
  if (sender == DBEdit3 || sender == DBEdit13 || sender == DBEdit14) verificaBoletimNotaEntrada();
  // One row per numeric input: the edit, its column and the member that holds the old value. An
  // input whose exit compares old with new needs a row here, or its exit would compare with what
  // an earlier visit left behind.
  const struct {
    ui::DBEdit* e;
    const char* campo;
    double* antigo;
  } pares[] = {{DBEdit4, "ICMS", &aliq_Old},
               {DBEdit16, "REDUCAO_ICMS", &aliq_red_Old},
               {DBEdit_BaseIcms, "BASE_CALCULO_ICMS", &base_Old},
               {DBEdit_ValorIcms, "VALOR_ICMS_NFE", &valor_icms_old},
               {Edt_ValorIcmsDestacadoNfe, "VALOR_ICMS_DESTACADO_NFE", &Valor_Icms_Destacado_Nfe_Old},
               {DBEdit37, "ALIQUOTA_ICMS_INTERNO", &aliq_icms_interno_old},
               {DBEdit5, "IPI", &aliq_IPI_Old},
               {DBEdit_BaseIpi, "BASE_CALCULO_IPI", &base_ipi_old},
               {DBEdit_BasePis, "BASE_CALCULO_PIS", &base_pis_cofins_old},
               {DBEdit_BaseCofins, "BASE_CALCULO_COFINS", &Base_Calculo_Cofins_old},
               {DBEdit53, "ALIQUOTA_PERCENTUAL_PIS", &aliq_pis_old},
               {DBEdit54, "ALIQUOTA_PERCENTUAL_COFINS", &aliq_cofins_old},
               {DBEdit_BaseIss, "BASE_CALCULO_ISS", &base_iss_old},
               {DBEdit_AliquotaIss, "ALIQUOTA_ISS", &aliq_iss_old},
               {DBEdit46, "VALOR_FRETE", &valor_frete_Old},
               {DBEdit3, "VALOR_UNITARIO_ITEM", &valor_unitario_Old},
               {DBEdit12, "PERCENTUAL_DESCONTO_ITEM", &desconto_Old},
               {DBEdit13, "QUANTIDADE_CONVERSAO", &quantidade_Old},
               {DBEdit14, "VALOR_MERCADORIA", &valor_total_Old},
               {DBEdit15, "VALOR_IPI", &valor_ipi_Old},
               {DBEdit17, "VALOR_DESCONTO_ITEM", &valorDescontoOld}};
  for (const auto& p : pares)
    if (p.e == sender) *p.antigo = Num(item, p.campo);
  // Leaving the quantity may also change the stock quantity, so both are noted.
  if (sender == DBEdit13) {
    qtd_compra_old = quantidade_Old;
    qtd_estoque_old = Num(item, "QUANTIDADE_UND");
  }
  // Codes are compared as text, which keeps leading zeros significant: "090" and "90" count as
  // different situations.
  if (sender == DBEdit18) Cfop_Old = Texto(item, "CODIGO_NATUREZA_OPERACAO");
  if (sender == DBEdit20) sit_trib_Old = Texto(item, "CODIGO_SITUACAO_TRIBUTARIA");
  if (sender == DBEdit38) sitTribIPIOld = Texto(item, "SITUACAO_TRIBUTARIA_IPI");
  if (sender == DBEdit51) sit_trib_pis_cofins_old = Texto(item, "SITUACAO_TRIBUTARIA_PIS");
}

// When the header asks for an occurrence report and one is linked, quantity, unit price and
// merchandise value are disabled, after a message. When none is linked, the same call opens them
// again. If the header does not ask for the report, the inputs are left as they are.
void TF_Nota_Entrada_Detalhe_Item_Novo::verificaBoletimNotaEntrada() {
  if (!Cabecalho || Cabecalho->solicita_boletim_ocorrencia != 1) return;
  const bool boletim = Cabecalho->Q_BO.Active() && !Cabecalho->Q_BO.IsEmpty();
  if (boletim)
    ui::MessageDlg("Não é possível alterar o \"Valor Produtos\", pois existe Boletim de Ocorrencia vinculado na Nota de "
                   "Entrada ",
                   ui::mtWarning, ui::mbOK);
  for (ui::DBEdit* e : {DBEdit13, DBEdit3, DBEdit14}) Habilita(e, !boletim);
}

// Builds the options for AplicaSituacoes from the release switches: a released value is left as
// typed, the others are computed. The parameters say which bases to renew and whether PIS, COFINS
// and ISS take part. The ICMS base depends on its switch alone. The switches are read here, so
// callers must take releases back before calling.
void TF_Nota_Entrada_Detalhe_Item_Novo::Recalcula(bool baseIpi, bool basePisCofins, bool baseIss, bool pisCofinsIss) {
  OpcoesTributos o;
  o.atualiza_base = !chkLiberadaBaseICMS->Checked();
  o.atualiza_valor_imposto = !chkLiberadoICMS->Checked();
  o.atualiza_base_ipi = baseIpi;
  o.atualiza_valor_ipi = !chkLiberadoIPI->Checked();
  o.atualiza_base_pis_cofins = basePisCofins;
  o.atualiza_base_iss = baseIss;
  o.atualiza_valor_pis = pisCofinsIss && !chkLiberadoPIS->Checked();
  o.atualiza_valor_cofins = pisCofinsIss && !chkLiberadoCOFINS->Checked();
  o.atualiza_valor_iss = pisCofinsIss && !chkLiberadoISS->Checked();
  o.atualiza_valor_desoneracao = false;
  AplicaSituacoes(o);
}

// The common exit of price, discount percentage, merchandise value and IPI value. It renews the
// line's amounts, takes back releases if the value changed, recalculates the taxes and then the
// cost. The order matters: the taxes start from the new totals, and Recalcula reads the switches
// that ZeraLiberacoes has just set. antigo and novo are references to the members of the calling
// exit.
void TF_Nota_Entrada_Detalhe_Item_Novo::ValorSaida(ui::DBEdit* edit, double& antigo, double& novo, const char* campo,
                                                   int passos) {
  if (!MainTable || !Editando() || !edit->Enabled() || edit->ReadOnly() || !Nota()) return;
  db::DataSet& item = *MainTable;
  novo = Num(&item, campo);
  // Both numbers were read from the same column, so an untouched value compares equal exactly and
  // no tolerance is needed.
  const bool mudou = novo != antigo;
  if (passos == 0) {  // unit price, percentage: the line, its total and the cost
    Valor_Total_Item(item);
    Valor_Total(item);
    AtualizaValorUnitario(item);
  } else if (passos == 1) {  // merchandise value typed: the price follows when stock moves
    Valor_Total(item);
    if (Cabecalho->Estoque == 1) {
      AtualizaValorUnitario(item);
      Valor_Unitario_Item(item);
    }
  } else {  // IPI value
    Valor_Total(item);
    AtualizaValorUnitario(item);
  }
  // A changed IPI value takes back 3 releases (ICMS base, ICMS, IPI). A changed unit price takes
  // back all 7, and a changed percentage or merchandise value takes back 6, leaving a released
  // desoneration value alone.
  if (mudou) ZeraLiberacoes(passos == 2 ? 3 : (edit == DBEdit3 ? 7 : 6));
  // An IPI value typed by the clerk can renew the IPI base, but leaves PIS, COFINS and ISS
  // untouched. The other inputs renew the three bases when changed, and in both cases the values
  // that are not released.
  if (passos == 2)
    Recalcula(mudou, false, false, false);
  else
    Recalcula(mudou, mudou, mudou, true);
  antigo = novo;
  // Runs a second time because the taxes were recalculated after the first, and the cost has to
  // follow them.
  AtualizaValorUnitario(item);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit3Exit(ui::Component*) {
  ValorSaida(DBEdit3, valor_unitario_Old, valor_unitario_new, "VALOR_UNITARIO_ITEM", 0);
}
void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit12Exit(ui::Component*) {
  ValorSaida(DBEdit12, desconto_Old, desconto_New, "PERCENTUAL_DESCONTO_ITEM", 0);
}
void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit14Exit(ui::Component*) {
  ValorSaida(DBEdit14, valor_total_Old, valor_total_New, "VALOR_MERCADORIA", 1);
}
void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit15Exit(ui::Component*) {
  ValorSaida(DBEdit15, valor_ipi_Old, valor_ipi_New, "VALOR_IPI", 2);
}

// The discount in money. Besides the line it has to update the invoice's own discount, which is
// why it does not go through ValorSaida. Without a change, the totals and the header stay
// untouched and just the taxes not released are computed again.
void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit17Exit(ui::Component*) {
  if (!MainTable || !Editando() || !DBEdit17->Enabled() || DBEdit17->ReadOnly() || !Nota()) return;
  db::DataSet& item = *MainTable;
  valorDescontoNew = Num(&item, "VALOR_DESCONTO_ITEM");
  if (valorDescontoNew != valorDescontoOld) {
    // "S" makes the new sum be written to the invoice at once. The item's number goes along so
    // that its stored, now outdated discount is left out of that sum.
    configurarCampoDesconto(Num(&item, "SEQUENCIAL_ITEM_ENTRADA"), valorDescontoNew, "S");
    Valor_Total_Item(item);
    Valor_Total(item);
    AtualizaValorUnitario(item);
    ZeraLiberacoes(6);
  }
  const bool mudou = valorDescontoNew != valorDescontoOld;
  Recalcula(mudou, mudou, mudou, true);
  valorDescontoOld = valorDescontoNew;
}

// Leaving the purchase quantity renews the stock quantity, the line and its taxes. Unlike
// ValorSaida it does not test for a read-only edit, just for a disabled one.
void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit13Exit(ui::Component*) {
  if (!MainTable || !Editando() || !DBEdit13->Enabled() || !Nota()) return;
  db::DataSet& item = *MainTable;
  // The stock quantity in the material's unit: the purchase quantity by the unit's factor.
  if (vCalculaQtdeEstoque) {
    const db::Value fator = Base().QueryValue(
        "SELECT /*PRG #1757*/ talvo_mat.f_fator_conversao_compra(:cod_material,:unidade) FATOR_CONVERSAO FROM Dual",
        {{"cod_material", Num(&item, "CODIGO_MATERIAL")}, {"unidade", Texto(&item, "CODIGO_UNIDADE_MEDIDA")}});
    // A material without a factor for this unit counts 1 to 1. With a factor of 12 and 5 units
    // bought, the stock quantity becomes 60; with no factor it becomes 5.
    const double qtde = (fator.IsNull() ? 1 : fator.AsFloat()) * Num(&item, "QUANTIDADE_CONVERSAO");
    item.FieldByName("QUANTIDADE_UND").SetAsFloat(qtde);
  }
  Valor_Total_Item(item);
  AtualizaValorUnitario(item);
  Valor_Total(item);
  qtd_estoque_new = Num(&item, "QUANTIDADE_UND");
  qtd_compra_new = quantidade_new = Num(&item, "QUANTIDADE_CONVERSAO");
  const bool mudou = quantidade_new != quantidade_Old;
  if (mudou) ZeraLiberacoes(6);
  Recalcula(mudou, mudou, mudou, true);
  // The tab is for a single piece: it shows at a quantity of exactly 1 and with the control mode
  // "A". Changing the quantity from 1 to 2 hides it again.
  TabSheet7->SetTabVisible(quantidade_new == 1 && vOperacaoControlePatrimonial == "A");
  quantidade_Old = quantidade_new;
  // Repeated after Recalcula, so that the cost includes the taxes of the new quantity.
  AtualizaValorUnitario(item);
}

// Adds the discounts stored for the invoice's other items to the one given here, and opens the
// header's discount input just when the sum is 0, so that a discount lives either on the header or
// on the items. With stored discounts of 10 and 5, where the 5 is this item's and becomes 8, the
// sum is 10 + 8 = 18. An item number of 0 excludes no stored row.
void TF_Nota_Entrada_Detalhe_Item_Novo::configurarCampoDesconto(double sequencialItem, double descontoItem,
                                                                const std::string& gravarValor) {
  if (!Cabecalho || !Nota()) return;
  const db::Value soma = Base().QueryValue(
      "SELECT SUM(coalesce(i.valor_desconto_item,0)) desconto FROM talvo_mat.item_entrada i"
      " WHERE i.sequencial_nota_entrada = :sequencial_nota_entrada"
      "   and ((i.sequencial_item_entrada <> :sequencial_item_entrada) OR (:sequencial_item_entrada = 0))",
      {{"sequencial_nota_entrada", Valor(Nota(), "SEQUENCIAL_NOTA_ENTRADA")}, {"sequencial_item_entrada", sequencialItem}});
  const double total = DuasCasas((soma.IsNull() ? 0 : soma.AsFloat()) + descontoItem);
  Habilita(Cabecalho->DBEdit8, total == 0);
  if (gravarValor == "S") {
    db::DataSet& nota = *Nota();
    // The invoice is put into edit mode here if needed, so leaving an item's discount can leave
    // the invoice itself waiting to be saved.
    if (nota.State() != db::DataSetState::Edit && nota.State() != db::DataSetState::Insert) nota.Edit();
    // An empty DESCONTOS is tested apart, so that a sum of 0 is written there too instead of
    // leaving the column null.
    if (Num(&nota, "DESCONTOS") != total || nota.FieldByName("DESCONTOS").IsNull())
      nota.FieldByName("DESCONTOS").SetAsFloat(total);
    Cabecalho->DBEdit8->Refresh();
  }
}

// --------------------------------------------------------------------------- tax value inputs

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit4Exit(ui::Component*) {
  if (!MainTable || !Nota() || !Editando()) return;
  AtualizaValorUnitario(*MainTable);
  aliq_New = Num(MainTable, "ICMS");
  if (aliq_New != aliq_Old) RetiraLiberacao(chkLiberadoICMS);
  OpcoesTributos o;
  o.atualiza_valor_imposto = !chkLiberadoICMS->Checked();
  AplicaSituacoes(o);
  const bool especial = (Num(&Q_Categoria, "NOTA_TRANSFERENCIA_ICMS") == 1 || Num(&Q_Categoria, "POSSUI_REGIME_ESPECIAL") == 1) &&
                        Texto(MainTable, "CODIGO_SITUACAO_TRIBUTARIA") == "090";
  // In a transfer category or under a special regime, situation "090" lets the clerk type the base
  // and release the value. This comes after the recalculation, so it has the last word on these
  // inputs. The rate stays closed while the automatic rules supply it.
  if (especial) {
    if (!vImpostoEntradaAutomatico) Habilita(DBEdit4, true);
    Habilita(DBEdit_BaseIcms, true);
    chkLiberadoICMS->SetEnabled(true);
  }
  HabilitaDesoneracao(Num(&Q_Categoria, "POSSUI_REGIME_ESPECIAL"));
  aliq_Old = aliq_New;
}

// The reduction acts on the base, so both base and value are computed again, except those that are
// released. A change takes back the release of the value but not that of the base.
void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit16Exit(ui::Component*) {
  if (!MainTable || !Nota() || !Editando()) return;
  aliq_red_New = Num(MainTable, "REDUCAO_ICMS");
  const bool mudou = aliq_red_New != aliq_red_Old;
  if (mudou) RetiraLiberacao(chkLiberadoICMS);
  OpcoesTributos o;
  o.atualiza_valor_imposto = !chkLiberadoICMS->Checked();
  o.atualiza_base = !chkLiberadaBaseICMS->Checked();
  AplicaSituacoes(o);
  // The desonerated ICMS follows a changed reduction, by the installation's method.
  if (mudou) CalculaDesoneracaoIcms();
  aliq_red_Old = aliq_red_New;
}

// A typed ICMS base affects PIS and COFINS too. When it changed, the three value releases are
// taken back first, which is why the PIS and COFINS options can be set below without looking at
// their switches. When it did not change, PIS and COFINS are left alone.
void TF_Nota_Entrada_Detalhe_Item_Novo::BaseIcmsExit(ui::Component*) {
  if (!MainTable || !Nota() || !Editando()) return;
  base_New = Num(MainTable, "BASE_CALCULO_ICMS");
  const bool mudou = base_New != base_Old;
  if (mudou)
    for (ui::CheckBox* c : std::initializer_list<ui::CheckBox*>{chkLiberadoICMS, chkLiberadoPIS, chkLiberadoCOFINS})
      RetiraLiberacao(c);
  OpcoesTributos o;
  o.atualiza_valor_imposto = !chkLiberadoICMS->Checked();
  o.atualiza_base_pis_cofins = o.atualiza_valor_pis = o.atualiza_valor_cofins = mudou;
  AplicaSituacoes(o);
  // Done on each exit, changed or not, once AplicaSituacoes has settled the ICMS value.
  CalculaDiferencialAliquota();
  base_Old = base_New;
}

void TF_Nota_Entrada_Detalhe_Item_Novo::ValorIcmsExit(ui::Component*) {
  if (!MainTable || !Editando()) return;
  valor_icms_new = Num(MainTable, "VALOR_ICMS_NFE");
  // An unchanged value is not copied again, so an ICMS shown on the document that was corrected by
  // hand survives a mere pass through this input.
  if (valor_icms_new != valor_icms_old) AtualizaIcmsDestacadoPisCofins();
  valor_icms_old = valor_icms_new;
}

// Carries the ICMS value to the amount shown on the document and then renews PIS and COFINS. It
// runs on every change of the ICMS value edit as well as on its exit, so it has to be harmless
// when repeated, and it stops at once when no row is being edited.
void TF_Nota_Entrada_Detalhe_Item_Novo::AtualizaIcmsDestacadoPisCofins() {
  if (!MainTable || !Nota() || !Editando()) return;
  if (V_CodigoTipoTributacao == 1) {
    // While the clerk types, the text is still in the edit and not in the row. UpdateRecord pushes
    // it there first; without it the copy below would carry the previous value. When the change
    // came from code, the edit has no focus and the row already holds the value.
    if (DBEdit_ValorIcms->Field() && DBEdit_ValorIcms->Widget()->hasFocus()) DBEdit_ValorIcms->UpdateRecord();
    Poe(*MainTable, "VALOR_ICMS_DESTACADO_NFE", Valor(MainTable, "VALOR_ICMS_NFE"));
    Edt_ValorIcmsDestacadoNfe->Refresh();
  }
  OpcoesTributos o;
  o.atualiza_valor_pis = !chkLiberadoPIS->Checked();
  o.atualiza_valor_cofins = !chkLiberadoCOFINS->Checked();
  // The PIS/COFINS base changes with the ICMS just for a supplier for whom this lookup answers 1.
  // For the others the base stays and just the values are computed.
  o.atualiza_base_pis_cofins = BuscaLiminarExcluirIcmsBasePis(Num(Nota(), "CODIGO_FORNECEDOR")) == 1;
  AplicaSituacoes(o);
}

// The amount shown on the document enters the PIS/COFINS base, so a change renews that base as
// well as the values not released. An unchanged amount returns early and recalculates nothing.
void TF_Nota_Entrada_Detalhe_Item_Novo::ValorIcmsDestacadoExit(ui::Component*) {
  if (!MainTable || !Editando()) return;
  Valor_Icms_Destacado_Nfe_New = Num(MainTable, "VALOR_ICMS_DESTACADO_NFE");
  if (Valor_Icms_Destacado_Nfe_New == Valor_Icms_Destacado_Nfe_Old) return;
  OpcoesTributos o;
  o.atualiza_valor_pis = !chkLiberadoPIS->Checked();
  o.atualiza_valor_cofins = !chkLiberadoCOFINS->Checked();
  o.atualiza_base_pis_cofins = true;
  AplicaSituacoes(o);
  Valor_Icms_Destacado_Nfe_Old = Valor_Icms_Destacado_Nfe_New;
}

// Keeps no old value: each exit in edit mode computes the ICMS again, unless its value is
// released.
void TF_Nota_Entrada_Detalhe_Item_Novo::edtIcmsDiferidoExit(ui::Component*) {
  if (!MainTable || !Editando()) return;
  OpcoesTributos o;
  o.atualiza_valor_imposto = !chkLiberadoICMS->Checked();
  AplicaSituacoes(o);
}


// A changed IPI rate takes back a released IPI value before the switch is read for the options.
// The cost is renewed after the taxes because it depends on them.
void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit5Exit(ui::Component*) {
  if (!MainTable || !Nota() || !Editando()) return;
  aliq_IPI_New = Num(MainTable, "IPI");
  if (aliq_IPI_New != aliq_IPI_Old) RetiraLiberacao(chkLiberadoIPI);
  OpcoesTributos o;
  o.atualiza_valor_ipi = !chkLiberadoIPI->Checked();
  AplicaSituacoes(o);
  AtualizaValorUnitario(*MainTable);
  aliq_IPI_Old = aliq_IPI_New;
}

// The typed IPI base stands, and just the value is derived from it. A change takes back the
// release of the value, or a value typed for the old base would remain.
void TF_Nota_Entrada_Detalhe_Item_Novo::BaseIpiExit(ui::Component*) {
  if (!MainTable || !Editando()) return;
  base_ipi_New = Num(MainTable, "BASE_CALCULO_IPI");
  if (base_ipi_New != base_ipi_old) RetiraLiberacao(chkLiberadoIPI);
  OpcoesTributos o;
  o.atualiza_valor_ipi = !chkLiberadoIPI->Checked();
  AplicaSituacoes(o);
  base_ipi_old = base_ipi_New;
}

// A changed PIS base takes back the releases of both PIS and COFINS, whereas a changed COFINS
// base, in BaseCofinsExit, takes back that of COFINS alone. Both exits recalculate the two values,
// each unless released.
void TF_Nota_Entrada_Detalhe_Item_Novo::BasePisExit(ui::Component*) {
  if (!MainTable || !Editando()) return;
  base_pis_cofins_new = Num(MainTable, "BASE_CALCULO_PIS");
  if (base_pis_cofins_new != base_pis_cofins_old) {
    RetiraLiberacao(chkLiberadoPIS);
    RetiraLiberacao(chkLiberadoCOFINS);
  }
  OpcoesTributos o;
  o.atualiza_valor_pis = !chkLiberadoPIS->Checked();
  o.atualiza_valor_cofins = !chkLiberadoCOFINS->Checked();
  AplicaSituacoes(o);
  base_pis_cofins_old = base_pis_cofins_new;
}

void TF_Nota_Entrada_Detalhe_Item_Novo::BaseCofinsExit(ui::Component*) {
  if (!MainTable || !Editando()) return;
  Base_Calculo_Cofins_new = Num(MainTable, "BASE_CALCULO_COFINS");
  if (Base_Calculo_Cofins_new != Base_Calculo_Cofins_old) RetiraLiberacao(chkLiberadoCOFINS);
  OpcoesTributos o;
  o.atualiza_valor_pis = !chkLiberadoPIS->Checked();
  o.atualiza_valor_cofins = !chkLiberadoCOFINS->Checked();
  AplicaSituacoes(o);
  Base_Calculo_Cofins_old = Base_Calculo_Cofins_new;
}

// The rate of one tax touches that tax alone: DBEdit53Exit deals with PIS, DBEdit54Exit with
// COFINS. The bases are not renewed, as a rate does not change them.
void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit53Exit(ui::Component*) {
  if (!MainTable || !Nota() || !Editando()) return;
  aliq_pis_new = Num(MainTable, "ALIQUOTA_PERCENTUAL_PIS");
  if (aliq_pis_new != aliq_pis_old) RetiraLiberacao(chkLiberadoPIS);
  OpcoesTributos o;
  o.atualiza_valor_pis = !chkLiberadoPIS->Checked();
  AplicaSituacoes(o);
  AtualizaValorUnitario(*MainTable);
  aliq_pis_old = aliq_pis_new;
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit54Exit(ui::Component*) {
  if (!MainTable || !Nota() || !Editando()) return;
  aliq_cofins_new = Num(MainTable, "ALIQUOTA_PERCENTUAL_COFINS");
  if (aliq_cofins_new != aliq_cofins_old) RetiraLiberacao(chkLiberadoCOFINS);
  OpcoesTributos o;
  o.atualiza_valor_cofins = !chkLiberadoCOFINS->Checked();
  AplicaSituacoes(o);
  AtualizaValorUnitario(*MainTable);
  aliq_cofins_old = aliq_cofins_new;
}

// Base and rate of ISS follow the same pattern. The release is taken back on a change, and
// RetiraLiberacao runs the switch's handler, which also locks the value when the new base or rate
// is not above zero.
void TF_Nota_Entrada_Detalhe_Item_Novo::BaseIssExit(ui::Component*) {
  if (!MainTable || !Editando()) return;
  base_iss_new = Num(MainTable, "BASE_CALCULO_ISS");
  if (base_iss_new != base_iss_old) RetiraLiberacao(chkLiberadoISS);
  OpcoesTributos o;
  o.atualiza_valor_iss = !chkLiberadoISS->Checked();
  AplicaSituacoes(o);
  base_iss_old = base_iss_new;
}

void TF_Nota_Entrada_Detalhe_Item_Novo::AliquotaIssExit(ui::Component*) {
  if (!MainTable || !Editando()) return;
  aliq_iss_new = Num(MainTable, "ALIQUOTA_ISS");
  if (aliq_iss_new != aliq_iss_old) RetiraLiberacao(chkLiberadoISS);
  OpcoesTributos o;
  o.atualiza_valor_iss = !chkLiberadoISS->Checked();
  AplicaSituacoes(o);
  aliq_iss_old = aliq_iss_new;
}

// Freight is part of the line's total, so the totals come first and a change then renews the bases
// that include it. The options match those of Recalcula with everything on, except that the
// desoneration option keeps its default here instead of being switched off.
void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit46Exit(ui::Component*) {
  if (!MainTable || !Nota() || !Editando() || !DBEdit46->Enabled() || DBEdit46->ReadOnly()) return;
  Valor_Total(*MainTable);
  AtualizaValorUnitario(*MainTable);
  valor_frete_New = Num(MainTable, "VALOR_FRETE");
  const bool mudou = valor_frete_New != valor_frete_Old;
  if (mudou) ZeraLiberacoes(6);
  OpcoesTributos o;
  o.atualiza_base = !chkLiberadaBaseICMS->Checked();
  o.atualiza_valor_imposto = !chkLiberadoICMS->Checked();
  o.atualiza_base_ipi = o.atualiza_base_pis_cofins = o.atualiza_base_iss = mudou;
  o.atualiza_valor_ipi = !chkLiberadoIPI->Checked();
  o.atualiza_valor_pis = !chkLiberadoPIS->Checked();
  o.atualiza_valor_cofins = !chkLiberadoCOFINS->Checked();
  o.atualiza_valor_iss = !chkLiberadoISS->Checked();
  AplicaSituacoes(o);
  valor_frete_Old = valor_frete_New;
}

void TF_Nota_Entrada_Detalhe_Item_Novo::ValorIcmsStExit(ui::Component*) {
  if (!MainTable || !Nota() || !Editando()) return;
  const std::string formato = Texto(MainTable, "FORMATO_ICMS_ST_RETIDO");
  // With formats "1" and "2" the ICMS ST is a copy of the retained amount. If the retained value
  // is 50 and the clerk types 40 as ICMS ST, leaving the input puts 50 back. The copy precedes
  // Valor_Total so that the total uses the final amount.
  if (formato == "1" || formato == "2") Poe(*MainTable, "VALOR_ICMS_ST", Valor(MainTable, "VALOR_ICMS_ST_RETIDO"));
  Valor_Total(*MainTable);
  AtualizaValorUnitario(*MainTable);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::CKLIBERABASEDIFClick(ui::Component*) {
  if (!MainTable || !Editando()) return;
  // With the switch off, the differential is calculated again. The focus test comes before
  // LiberaCampoImposto, which works on the same edit and could change its answer.
  if (!CKLIBERABASEDIF->Checked() && DBEditBASEDIFERENCIAL->CanFocus()) CalculaDiferencialAliquota();
  LiberaCampoImposto(DBEditBASEDIFERENCIAL, CKLIBERABASEDIF);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::dbCheckImprimeObsLivrosClick(ui::Component*) {
  // A click fired by code while the screen is not yet visible is ignored, so opening an item does
  // not rewrite its observation.
  if (!Visible()) return;
  HabilitaObservacaoIcms(dbCheckImprimeObsLivros->Checked());
}

void TF_Nota_Entrada_Detalhe_Item_Novo::cbNaoConsideraDescontoClick(ui::Component*) {
  if (!Visible() || !MainTable || !Editando()) return;
  // Changes the ground of the whole calculation, so the first six releases go and everything is
  // computed anew. The desoneration value is left out on both sides: its switch is the seventh,
  // and its option is turned off below.
  ZeraLiberacoes(6);
  OpcoesTributos o = OpcoesTributos::Todas();
  o.atualiza_valor_desoneracao = false;
  AplicaSituacoes(o);
}

// ------------------------------------------------------------------------- CFOP and situations

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit18Exit(ui::Component*) {
  // A guard whose destructor refreshes the differential-rate tab on every way out, including early
  // returns and the exceptions raised by ui::Abort. A plain call at the end would be skipped in
  // those cases.
  struct Fim {
    TF_Nota_Entrada_Detalhe_Item_Novo* t;
    ~Fim() { t->HabilitaAbaDifal(); }
  } fim{this};
  if (!MainTable || !Nota()) return;
  db::DataSet& item = *MainTable;
  const std::string cfop = Texto(&item, "CODIGO_NATUREZA_OPERACAO");
  CFOP_new = cfop;
  // Gives the focus back and aborts. It does not return, and the code below relies on that: after
  // the CFOP is not found, for instance, nothing may read the statement's columns.
  const auto volta = [this] {
    if (DBEdit18->CanFocus()) DBEdit18->SetFocus();
    ui::Abort();
  };
  if (cfop.empty()) {
    if (Editando()) item.FieldByName("CODIGO_NATUREZA_OPERACAO").Clear();
    ui::Abort();
  }
  const bool exterior = Exterior();
  // A company abroad skips the checks of the credit base and credit type and goes straight to the
  // CFOP's own record.
  if (!exterior) {
    if (!ValidaCfopEntrada(cfop)) volta();
    Q_BaseCreditoCFOP.Close();
    Q_BaseCreditoCFOP.ParamByName("CODIGO_NATUREZA_OPERACAO").SetAsString(cfop);
    Q_BaseCreditoCFOP.Open();
    // The CFOP must have both a credit base and a credit type registered. If either is missing,
    // the item's four credit columns are emptied before the message, so that no codes of a
    // previous CFOP stay beside the refused one.
    if (Q_BaseCreditoCFOP.IsEmpty() || Texto(&Q_BaseCreditoCFOP, "CODIGO_BASE_CREDITO").empty() ||
        Texto(&Q_BaseCreditoCFOP, "CODIGO_TIPO_CREDITO").empty()) {
      if (Editando())
        for (const char* c : {"CODIGO_BASE_CREDITO", "DESCRICAO_BASE_CREDITO", "CODIGO_TIPO_CREDITO", "DESCRICAO_TIPO_CREDITO"})
          if (db::Field* f = item.FindField(c)) f->Clear();
      DBEdit49->Refresh();
      DBEdit50->Refresh();
      ui::MessageDlg("É necessário parametrizar a Base de Crédito e o Tipo de Crédito no cadastro de Natureza de "
                     "Operação, para o CFOP " + cfop + "! Por favor, verifique!",
                     ui::mtError, ui::mbOK);
      volta();
    }
    if (!Editando()) item.Edit();
    // A different CFOP replaces the credit codes; the same one just fills those that are empty.
    // Codes the clerk adjusted by hand therefore survive leaving the input again without a change.
    const bool outro = Cfop_Old != CFOP_new;
    if (outro || Texto(&item, "CODIGO_BASE_CREDITO").empty()) {
      Poe(item, "CODIGO_BASE_CREDITO", Valor(&Q_BaseCreditoCFOP, "CODIGO_BASE_CREDITO"));
      Poe(item, "DESCRICAO_BASE_CREDITO", Valor(&Q_BaseCreditoCFOP, "DESCRICAO_BASE_CREDITO"));
    }
    if (outro || Texto(&item, "CODIGO_TIPO_CREDITO").empty()) {
      Poe(item, "CODIGO_TIPO_CREDITO", Valor(&Q_BaseCreditoCFOP, "CODIGO_TIPO_CREDITO"));
      Poe(item, "DESCRICAO_TIPO_CREDITO", Valor(&Q_BaseCreditoCFOP, "DESCRICAO_TIPO_CREDITO"));
    }
    DBEdit49->Refresh();
    DBEdit50->Refresh();
  }
  auto st = Base().Prepare(
      "SELECT /*PRG #1757*/ TIPO_NATUREZA, NOME FROM TALVO_MAT.NATUREZA_OPERACAO"
      " WHERE CODIGO_NATUREZA_OPERACAO = :CODIGO_NATUREZA_OPERACAO");
  st.BindAll({{"CODIGO_NATUREZA_OPERACAO", cfop}});
  if (!st.Step()) {
    ui::MessageDlg("CFOP inexistente !", ui::mtError, ui::mbOK);
    volta();
  }
  const std::string natureza = st.Column(0).IsNull() ? "" : st.Column(0).AsString();
  const db::Value nome = st.Column(1);
  // A freight invoice is exempt from the comparison of states and also keeps its description as it
  // was.
  if (Num(Nota(), "eh_frete") == 0) {
    if (!exterior) {
      // The two states decide which kind of CFOP fits. With SP and SP it must be "DE"; with SP and
      // EX it must be "EI"; with SP and RJ it must be "FE". The same-state test comes first, so
      // the later ones deal with differing states.
      const std::string ufEmpresa = Texto(Nota(), "UF_EMPRESA"), ufParte = Texto(Nota(), "UF_CLIENTE_FORNECEDOR");
      const char* erro = nullptr;
      if (ufEmpresa == ufParte && natureza != "DE")
        erro = "Não pode utilizar este CFOP, pois não é de Dentro do Estado!";
      else if (ufParte == "EX" && natureza != "EI")
        erro = "Não pode utilizar esta CFOP, pois não é Exportação/Importação !";
      else if (ufEmpresa != ufParte && ufParte != "EX" && natureza != "FE")
        erro = "Não pode utilizar este CFOP, pois não é Fora do Estado!";
      if (erro) {
        ui::MessageDlg(erro, ui::mtError, ui::mbOK);
        volta();
      }
    }
    if (Editando()) Poe(item, "DESCRICAO_NATUREZA_OPERACAO", nome);
    DBEdit_DescCfop->Refresh();
  }
  AtualizaValorUnitario(item);
  DBEdit10->Refresh();
  Cfop_Old = CFOP_new;
}

// Validates the ICMS situation, loads its description and kind of taxation, sets up the book
// observation and then recalculates. An empty code just clears the description and lets the clerk
// go on, unlike an empty CFOP, which aborts.
void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit20Exit(ui::Component*) {
  if (!MainTable || !Nota()) return;
  db::DataSet& item = *MainTable;
  const std::string cst = Texto(&item, "CODIGO_SITUACAO_TRIBUTARIA");
  if (cst.empty()) {
    if (Editando()) Poe(item, "DESCRICAO_SITUACAO_TRIBUTARIA", db::Value());
    DBEdit_DescSituacao->Refresh();
    return;
  }
  sit_trib_New = cst;
  const bool mudou = sit_trib_New != sit_trib_Old;
  if (mudou) RetiraLiberacao(chkLiberadoICMS);
  const double transferencia = Num(&Q_Categoria, "NOTA_TRANSFERENCIA_ICMS"),
               regime = Num(&Q_Categoria, "POSSUI_REGIME_ESPECIAL");
  // "090" in a transfer category or under a special regime skips the usual validation and opens
  // rate and base for typing. With the automatic rules on, the inputs are left as they are, since
  // the rules lock them.
  if ((transferencia == 1 || regime == 1) && cst == "090") {
    if (!vImpostoEntradaAutomatico) {
      vHabilitaCheck = true;
      Habilita(DBEdit4, true);
      Habilita(DBEdit_BaseIcms, true);
    }
  } else if (!ValidaSituacaoIcmsEntrada(cst, false, DBEdit4, transferencia, DBEdit_ValorIcms, chkLiberadoICMS,
                                        Texto(Nota(), "SEQUENCIAL_CATEGORIA_ENTRADA"), regime)) {
    // On a refused code the exit returns without updating sit_trib_Old and without recalculating.
    // The tab is brought to the front first, because an input on a hidden page cannot take the
    // focus.
    vHabilitaCheck = false;
    if (!Exterior()) {
      PageControl4->SetActivePage(TabSheet10);
      if (DBEdit20->CanFocus()) DBEdit20->SetFocus();
    }
    return;
  }
  HabilitaDesoneracao(regime);
  if (Editando())
    Poe(item, "DESCRICAO_SITUACAO_TRIBUTARIA",
        BuscaCampo("Talvo_fis.Situacao_tributaria", "descricao", "codigo_situacao_tributaria", cst));
  DBEdit_DescSituacao->Refresh();
  const db::Value tipo =
      BuscaCampo("Talvo_fis.Situacao_tributaria", "codigo_tipo_tributacao", "codigo_situacao_tributaria", cst);
  // Kept in a member because AtualizaIcmsDestacadoPisCofins decides by it whether the ICMS value
  // is copied to the document's amount. It has to be set before AplicaSituacoes runs below. An
  // unknown code counts as 0.
  V_CodigoTipoTributacao = tipo.IsNull() ? 0 : static_cast<int>(tipo.AsFloat());
  if (Editando()) Poe(item, "CODIGO_TIPO_TRIBUTACAO", tipo);
  // The book observation follows the situation's kind of taxation.
  if (Situacao() != "F") {
    dbCheckImprimeObsLivros->SetEnabled(!vHabilitaCheck);
    if (mudou) {
      if (!sit_trib_Old.empty()) {
        // Gives the kind of taxation as text, with an empty text when there is none, so that
        // "unknown" is simply different from "1" in the tests below.
        const auto tipoDe = [](const std::string& c) {
          const db::Value v =
              BuscaCampo("Talvo_fis.Situacao_tributaria", "codigo_tipo_tributacao", "codigo_situacao_tributaria", c);
          return v.IsNull() ? std::string() : db::FormatFloat("0", v.AsFloat());
        };
        const std::string antes = tipoDe(sit_trib_Old), agora = tipoDe(cst);
        // Just a move into or out of kind 1 touches the observation; going from kind 2 to kind 3,
        // say, changes nothing here.
        if (antes != "1" && agora == "1") {
          // The box should end up as !vHabilitaCheck. If it is not there yet, setting it fires its
          // click; if it already is, no click would come, so the handler is called directly.
          // Either way the observation is renewed once.
          if (dbCheckImprimeObsLivros->Checked() == vHabilitaCheck) dbCheckImprimeObsLivros->SetChecked(!vHabilitaCheck);
          else dbCheckImprimeObsLivrosClick(dbCheckImprimeObsLivros);
        } else if (antes == "1" && agora != "1") {
          dbCheckImprimeObsLivrosClick(dbCheckImprimeObsLivros);
        }
      } else {
        dbCheckImprimeObsLivrosClick(dbCheckImprimeObsLivros);
      }
    }
  } else {
    dbCheckImprimeObsLivros->SetEnabled(false);
  }
  // Cleared before the recalculation, so that an amount belonging to the old situation does not
  // remain when the new one supplies none.
  if (mudou && Editando()) Poe(item, "VALOR_ICMS_DESTACADO_NFE", db::Value(0));
  OpcoesTributos o;
  o.atualiza_valor_imposto = !chkLiberadoICMS->Checked();
  AplicaSituacoes(o);
  AtualizaValorUnitario(item);
  HabilitaIcmsDestacadoNfe(V_CodigoTipoTributacao);
  // A second pass, made after the ICMS of the new situation is known, because for such suppliers
  // the PIS/COFINS base depends on that ICMS. Merged into the first pass, the base could be
  // computed from the old amount.
  if (mudou && BuscaLiminarExcluirIcmsBasePis(Num(Nota(), "CODIGO_FORNECEDOR")) == 1) {
    OpcoesTributos p;
    p.atualiza_base_pis_cofins = true;
    p.atualiza_valor_pis = !chkLiberadoPIS->Checked();
    p.atualiza_valor_cofins = !chkLiberadoCOFINS->Checked();
    AplicaSituacoes(p);
  }
  if (mudou) CalculaDesoneracaoIcms();
  sit_trib_Old = sit_trib_New;
  for (ui::DBEdit* c : {DBEdit_BaseIcms, DBEdit_ValorIcms, Edt_ValorIcmsDestacadoNfe, DBEdit10}) c->Refresh();
}

// Same course as the ICMS situation: an empty code clears the description, and a refused one
// brings its tab to the front and returns with sitTribIPIOld unchanged. The IPI base is renewed
// just when the code changed, so a base typed by hand survives a mere pass through the input.
void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit38Exit(ui::Component*) {
  if (!MainTable || !Nota()) return;
  db::DataSet& item = *MainTable;
  sitTribIPINew = Texto(&item, "SITUACAO_TRIBUTARIA_IPI");
  if (sitTribIPINew.empty()) {
    if (Editando()) Poe(item, "DESCRICAO_SITUACAO_IPI", db::Value());
    DBEdit_DescSituacaoIpi->Refresh();
    return;
  }
  const bool mudou = sitTribIPINew != sitTribIPIOld;
  if (mudou) RetiraLiberacao(chkLiberadoIPI);
  if (!ValidaSituacaoIpiEntrada(sitTribIPINew, false, DBEdit5, DBEdit_ValorIpiNfe, chkLiberadoIPI)) {
    if (!Exterior()) {
      PageControl4->SetActivePage(TabSheet12);
      if (DBEdit38->CanFocus()) DBEdit38->SetFocus();
    }
    return;
  }
  if (Editando())
    Poe(item, "DESCRICAO_SITUACAO_IPI",
        BuscaCampo("TALVO_FIS.SITUACAO_TRIBUTARIA_IPI", "DESCRICAO", "CODIGO_SITUACAO_IPI", sitTribIPINew));
  DBEdit_DescSituacaoIpi->Refresh();
  OpcoesTributos o;
  o.atualiza_valor_ipi = !chkLiberadoIPI->Checked();
  o.atualiza_base_ipi = mudou;
  AplicaSituacoes(o);
  sitTribIPIOld = sitTribIPINew;
  for (ui::DBEdit* c : {DBEdit_BaseIpi, DBEdit_ValorIpiNfe, DBEdit10}) c->Refresh();
}

// The PIS situation stands for both taxes. A change takes back both releases, the code is copied
// to COFINS, and the credits, the base deductions and possibly the rates are taken from the
// situation's record.
void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit51Exit(ui::Component*) {
  if (!MainTable || !Nota()) return;
  db::DataSet& item = *MainTable;
  const std::string situacao = Texto(&item, "SITUACAO_TRIBUTARIA_PIS");
  if (situacao.empty()) {
    if (Editando()) Poe(item, "DESCRICAO_SITUACAO_PIS_COFINS", db::Value());
    DBEdit_DescSituacaoPis->Refresh();
    return;
  }
  sit_trib_pis_cofins_new = situacao;
  const bool mudou = sit_trib_pis_cofins_new != sit_trib_pis_cofins_old;
  if (mudou) {
    RetiraLiberacao(chkLiberadoPIS);
    RetiraLiberacao(chkLiberadoCOFINS);
  }
  if (!ValidaSituacaoPisCofinsEntrada(situacao, false, DBEdit53, DBEdit_ValorPis, DBEdit54, DBEdit_ValorCofins,
                                      chkLiberadoPIS, chkLiberadoCOFINS)) {
    if (!Exterior()) {
      PageControl4->SetActivePage(TabSheet13);
      if (DBEdit51->CanFocus()) DBEdit51->SetFocus();
    }
    return;
  }
  // Validation above also serves a row that is merely shown; from here on the row is written, so
  // edit mode is required.
  if (!Editando()) return;
  Poe(item, "SITUACAO_TRIBUTARIA_COFINS", db::Value(situacao));
  Poe(item, "DESCRICAO_SITUACAO_PIS_COFINS",
      BuscaCampo("TALVO_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS", "Descricao", "CODIGO_SITUACAO_PIS_COFINS", situacao,
                 " OPERACAO = 'E' "));
  DBEdit_DescSituacaoPis->Refresh();
  // The situation's defaults for the company: credits, base deductions and, for a new situation,
  // the cumulative or non-cumulative rates.
  auto st = Base().Prepare(
      "SELECT /*PRG #1757*/ S.CODIGO_TIPO_TRIBUTACAO, S.INCIDE_CUSTO_MEDIO,"
      "       CASE WHEN NVL(E.INCIDENCIA_TRIB_PIS_COFINS, 1) = 1 THEN S.ALIQ_PIS_NAO_CUMULATIVO"
      "            ELSE S.ALIQ_PIS_CUMULATIVO END ALIQ_PIS_DEFAULT,"
      "       CASE WHEN NVL(E.INCIDENCIA_TRIB_PIS_COFINS, 1) = 1 THEN S.ALIQ_COFINS_NAO_CUMULATIVO"
      "            ELSE S.ALIQ_COFINS_CUMULATIVO END ALIQ_COFINS_DEFAULT,"
      "       NVL(S.POSSUI_EXCECAO_BASE_PIS_COFINS, 0) POSSUI_EXCECAO_BASE_PIS_COFINS,"
      "       NVL(S.DEDUZ_ICMS_BASE_PIS, 0) DEDUZ_ICMS_BASE_PIS, NVL(S.DEDUZ_ICMS_BASE_COFINS, 0) DEDUZ_ICMS_BASE_COFINS,"
      "       NVL(S.DEDUZ_FECP_BASE_PIS, 0) DEDUZ_FECP_BASE_PIS, NVL(S.DEDUZ_FECP_BASE_COFINS, 0) DEDUZ_FECP_BASE_COFINS"
      "  FROM TALVO_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS S, TALVO_FIS.EMPRESA E"
      " WHERE S.CODIGO_SITUACAO_PIS_COFINS = :CODIGO AND E.CODIGO_EMPRESA = :CODIGO_EMPRESA");
  // The company's incidence chooses the pair of rates: 1, or none registered, takes the
  // non-cumulative rates, and another value takes the cumulative ones. If the situation or the
  // company is not found, the row's credits, flags and rates stay as they are.
  st.BindAll({{"CODIGO", situacao}, {"CODIGO_EMPRESA", Num(Nota(), "CODIGO_EMPRESA")}});
  if (st.Step()) {
    // A credit needs both conditions: kind of taxation 1 and a situation that enters the average
    // cost. If one of them is 0 or empty, both credits are set to 0. The boxes are then disabled,
    // so the clerk cannot contradict the situation.
    const bool credita = Numero(st.Column(0)) == 1 && Numero(st.Column(1)) == 1;
    for (const char* c : {"CREDITA_PIS", "CREDITA_COFINS"}) Poe(item, c, db::Value(credita ? 1 : 0));
    cbPis->Refresh();
    cbCofins->Refresh();
    cbPis->SetEnabled(false);
    cbCofins->SetEnabled(false);
    const char* const flags[] = {"POSSUI_EXCECAO_BASE_PIS_COFINS", "DEDUZ_ICMS_BASE_PIS", "DEDUZ_ICMS_BASE_COFINS",
                                 "DEDUZ_FECP_BASE_PIS", "DEDUZ_FECP_BASE_COFINS"};
    // Relies on the order of the SELECT: flags[0] is column 4 and flags[4] is column 8. A column
    // added before them, or a name moved in the list, would store values in the wrong flags.
    for (int i = 0; i < 5; ++i) Poe(item, flags[i], st.Column(4 + i));
    // The default rates are written for a new situation alone; otherwise passing through the input
    // would overwrite rates typed by the clerk.
    if (mudou) {
      Poe(item, "ALIQUOTA_PERCENTUAL_PIS", st.Column(2));
      Poe(item, "ALIQUOTA_PERCENTUAL_COFINS", st.Column(3));
      DBEdit53->Refresh();
      DBEdit54->Refresh();
    }
  }
  OpcoesTributos o;
  o.atualiza_valor_pis = !chkLiberadoPIS->Checked();
  o.atualiza_valor_cofins = !chkLiberadoCOFINS->Checked();
  // With an unchanged situation the PIS/COFINS base is kept and just the values that are not
  // released are computed.
  o.atualiza_base_pis_cofins = mudou;
  AplicaSituacoes(o);
  AtualizaValorUnitario(item);
  sit_trib_pis_cofins_old = sit_trib_pis_cofins_new;
  for (ui::DBEdit* c : {DBEdit_BasePis, DBEdit_ValorPis, DBEdit_BaseCofins, DBEdit_ValorCofins, DBEdit10}) c->Refresh();
}

// The credit base has to exist and fit the item's CFOP. Both an empty and an unfit code end in an
// abort, but just the unfit one sets the focus here explicitly. DBEdit50Exit does the same for the
// credit type.
void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit49Exit(ui::Component*) {
  if (!MainTable) return;
  const std::string codigo = Texto(MainTable, "CODIGO_BASE_CREDITO");
  if (codigo.empty()) {
    if (Editando()) Poe(*MainTable, "DESCRICAO_BASE_CREDITO", db::Value());
    ui::Abort();
  }
  if (!ValidaBaseCreditoCfop(nullptr, codigo, Texto(MainTable, "CODIGO_NATUREZA_OPERACAO"))) {
    if (DBEdit49->CanFocus()) DBEdit49->SetFocus();
    ui::Abort();
  }
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit50Exit(ui::Component*) {
  if (!MainTable) return;
  const std::string codigo = Texto(MainTable, "CODIGO_TIPO_CREDITO");
  if (codigo.empty()) {
    if (Editando()) Poe(*MainTable, "DESCRICAO_TIPO_CREDITO", db::Value());
    ui::Abort();
  }
  if (!ValidaTipoCreditoCfop(nullptr, codigo, Texto(MainTable, "CODIGO_NATUREZA_OPERACAO"))) {
    if (DBEdit50->CanFocus()) DBEdit50->SetFocus();
    ui::Abort();
  }
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEditCSTOBSExit(ui::Component*) {
  if (!MainTable || !Editando()) return;
  const std::string cst = Texto(MainTable, "IMPRIME_OBS_CST_ICMS_NOTA");
  // The code is looked up among the ICMS situations; an empty one is not queried at all.
  const db::Value d = cst.empty() ? db::Value()
                                  : BuscaCampo("Talvo_fis.Situacao_tributaria", "descricao",
                                               "codigo_situacao_tributaria", cst);
  Poe(*MainTable, "DESC_CST_OBS_ICMS", d.IsNull() ? db::Value("") : d);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::PageControl4Change(ui::Component*) {
  ui::TabSheet* aba = PageControl4->ActivePage();
  // Chooses the first input of the tab just opened. A tab not listed gives nullptr, and the focus
  // stays where the page control put it.
  ui::Control* primeiro = aba == TabSheet10   ? static_cast<ui::Control*>(DBEdit20)
                          : aba == TSICMSST   ? DbEdtAliquotaAproveitamentoICMSST
                          : aba == TabSheet12 ? DBEdit38
                          : aba == TabSheet13 ? DBEdit51
                          : aba == TabSheet14 ? DBEdit_BaseIss
                                              : nullptr;
  if (primeiro && primeiro->CanFocus()) primeiro->SetFocus();
}

// Turns direct application on or off for the item, shows or hides the cost distribution, and
// deletes the distribution when it no longer applies.
void TF_Nota_Entrada_Detalhe_Item_Novo::cbTipoAplicacaoClick(ui::Component*) {
  if (!MainTable || !Nota()) return;
  // An existing item with distributions cannot be switched off. The box is set back before the
  // message and the abort, so the screen agrees with what is stored. A new item is exempt from
  // this block.
  if (Q_Objeto_Custo_Empenho.Active() && !Q_Objeto_Custo_Empenho.IsEmpty() && Visible() && !Novo &&
      !cbTipoAplicacao->Checked()) {
    cbTipoAplicacao->SetChecked(true);
    ui::MessageDlg("Não é possível desabilitar esta opção, pois existe uma ou mais distribuições financeiras "
                   "relacionadas !",
                   ui::mtError, ui::mbOK);
    ui::Abort();
  }
  if (!Visible()) return;
  VerificaAplicacaoDireta();
  // The category's query on the screen is asked first. When it says 0, which may also mean that it
  // holds no such value, the database is asked for the invoice's category, so that the
  // distribution is not hidden by mistake.
  const double distribui = Num(&Q_Categoria, "OBJETO_CUSTO_ITEM_NOTA_ENTRADA") != 0
                               ? 1
                               : Base()
                                     .QueryValue("Select /*PRG #1757*/ NVL(objeto_custo_item_nota_entrada, 0) from"
                                                 " talvo_mat.categoria_nota_entrada c"
                                                 " where c.sequencial_categoria_entrada = :c",
                                                 {{"c", Valor(Nota(), "SEQUENCIAL_CATEGORIA_ENTRADA")}})
                                     .AsFloat();
  if (distribui != 0 || cbTipoAplicacao->Checked()) {
    TabSheet2->SetTabVisible(true);
    PageControl1->SetActivePage(TabSheet2);
    // The memo is opened here when it was the box, and not the category, that called for the
    // distribution.
    if (distribui == 0) Habilita(DBMemo1, true);
  } else {
    TabSheet2->SetTabVisible(false);
    Habilita(DBMemo1, false);
    // The distributions are found by invoice, material and warehouse, not by the item's own
    // number, so they go for every item of the invoice with that same pair. The DELETE runs at
    // once and does not wait for the item to be saved; AbreObjetosCusto then reloads the list.
    db::Params chave{{"sequencial_nota", Valor(Nota(), "SEQUENCIAL_NOTA_ENTRADA")},
                     {"codigo_material", Valor(MainTable, "CODIGO_MATERIAL")},
                     {"codigo_almoxarifado", Valor(MainTable, "CODIGO_ALMOXARIFADO")}};
    Base().Execute("DELETE /*PRG #1757*/ FROM talvo_mat.objeto_custo_item_entrada"
                   " WHERE sequencial_nota_entrada = :sequencial_nota"
                   "   AND codigo_material = :codigo_material"
                   "   AND codigo_almoxarifado = :codigo_almoxarifado",
                   chave);
    AbreObjetosCusto();
  }
  AjustaForm();
}

// ----------------------------------------------------------------------------------- material

namespace {
// The material lookup's rows: a blocked material in red, the selected cell in white.
void CorGridPesquisa(ui::GridView*, ui::CellDrawInfo& c) {
  // The selected cell is tested first, so it stays white even on a blocked material, where red
  // would be hard to read. The column name "Situação" must match the alias given in
  // b_fornecedorClick, and "Bloqueado" the text of its CASE.
  if (c.Selected && c.Focused) c.FontColor = Qt::white;
  else if (c.Record.IsValid() && !c.Record.Value("Situação").IsNull() &&
           c.Record.Value("Situação").AsString() == "Bloqueado")
    c.FontColor = Qt::red;
}
}  // namespace

// Opens the shared lookup form with a statement built for this invoice, writes the chosen code to
// the item and then runs the exit of the material code, so that a picked material goes through the
// same steps as a typed one.
void TF_Nota_Entrada_Detalhe_Item_Novo::b_fornecedorClick(ui::Component*) {
  if (!MainTable || !Nota()) return;
  if (DBEdit1->CanFocus()) DBEdit1->SetFocus();
  const std::string situacao =
      " CASE M.SITUACAO WHEN 'D' THEN 'Desbloqueado' WHEN 'B' THEN 'Bloqueado' END \"Situação\"";
  // The supplier's codes are listed just when the setting asks for them and the invoice has a
  // supplier; an invoice of a client gets the plain list. The same flag decides later whether the
  // supplier's parameter is bound, as the plain statement has no such parameter.
  const bool porFornecedor = LeConfiguracao("utiliza_material_fornecedor").AsFloat() == 1 &&
                             Num(Nota(), "CODIGO_FORNECEDOR") != 0;
  std::string sql;
  if (porFornecedor)
    // The supplier is bound, never pasted: materials without the supplier's code are listed too.
    sql = "SELECT /*PRG #1757*/ M.NOME \"Nome\", M.CODIGO_MATERIAL \"Código\", MF.CODIGO_MATERIAL_FORNECEDOR"
          " \"Código Fornecedor\", P.CODIGO_PRODUTO \"Código Produto\"," + situacao +
          "  FROM TALVO_MAT.MATERIAL M"
          "  LEFT JOIN TALVO_MAT.MATERIAL_FORNECEDOR MF ON MF.CODIGO_MATERIAL = M.CODIGO_MATERIAL"
          "                                            AND MF.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR"
          "  LEFT JOIN TALVO_VEN.PRODUTO P ON P.CODIGO_MATERIAL = M.CODIGO_MATERIAL"
          " WHERE UPPER(M.NOME) LIKE :WordSearch";
  else
    sql = "SELECT /*PRG #1757*/ M.NOME \"Nome\", M.CODIGO_MATERIAL \"Código\", P.CODIGO_PRODUTO \"Código Produto\"," +
          situacao +
          "  FROM TALVO_MAT.MATERIAL M LEFT JOIN TALVO_VEN.PRODUTO P ON P.CODIGO_MATERIAL = M.CODIGO_MATERIAL"
          " WHERE UPPER(M.NOME) LIKE :WordSearch";
  // When the header asks for an occurrence report, just materials that appear in some
  // return-report item are offered. The condition is appended after the WHERE, and so has to come
  // before the ORDER BY.
  if (Cabecalho && Cabecalho->solicita_boletim_ocorrencia == 1)
    sql += " AND EXISTS (SELECT 1 FROM TALVO_VEN.BOLETIM_OCORRENCIA_DEV_ITEM I, TALVO_VEN.PRODUTO P2"
           "              WHERE I.SEQUENCIAL_PRODUTO = P2.SEQUENCIAL_PRODUTO AND P2.CODIGO_MATERIAL = M.CODIGO_MATERIAL)";
  sql += " ORDER BY M.NOME";
  if (!F_PesquisaGlobal) F_PesquisaGlobal = GetApplication()->CreateForm<TF_PesquisaGlobal>();
  F_PesquisaGlobal->Query.Close();
  F_PesquisaGlobal->Query.SQL().SetText(sql);
  if (porFornecedor) F_PesquisaGlobal->Query.ParamByName("CODIGO_FORNECEDOR").SetValue(Valor(Nota(), "CODIGO_FORNECEDOR"));
  // The material code is the second column in both statements. A new column has to be added after
  // it, or the wrong value would be returned as the code.
  F_PesquisaGlobal->ResultField = 2;
  F_PesquisaGlobal->WordSearch = true;  // the clerk narrows the materials by a word of their name
  // Blocked materials are drawn in red, as long as this lookup is open.
  auto& grade = *F_PesquisaGlobal->DBGrid1;
  // The lookup form is shared, so its own drawing handler is kept and put back both after a normal
  // close and when Open throws. Otherwise the next user of the form would get this colouring.
  auto anterior = grade.OnCustomDrawCell;
  grade.OnCustomDrawCell = CorGridPesquisa;
  db::Value codigo;
  try {
    codigo = F_PesquisaGlobal->Open();
  } catch (...) {
    grade.OnCustomDrawCell = anterior;
    throw;
  }
  grade.OnCustomDrawCell = anterior;
  // No choice was made: the item keeps its material and its exit is not run.
  if (codigo.IsNull()) return;
  // A locked material code is not overwritten, but the exit below still runs for the code the row
  // holds.
  if (!MainTable->FieldByName("CODIGO_MATERIAL").ReadOnly) {
    if (!Editando()) MainTable->Edit();
    MainTable->FieldByName("CODIGO_MATERIAL").SetValue(codigo);
    DBEdit1->Refresh();
  }
  DBEdit1Exit(DBEdit1);
}

// Finds the material by the supplier's own code and fills the item with it. An empty input is
// ignored, and a code not registered for this invoice's supplier gives a message and returns the
// focus to the material code without touching the row.
void TF_Nota_Entrada_Detalhe_Item_Novo::Edit1Exit(ui::Component*) {
  if (!MainTable || !Nota()) return;
  const std::string codigo = Edit1->Text();
  if (codigo.empty()) return;
  auto st = Base().Prepare(
      "SELECT /*PRG #1757*/ M.NOME, M.CODIGO_MATERIAL"
      "  FROM TALVO_MAT.MATERIAL M, TALVO_MAT.MATERIAL_FORNECEDOR MF"
      " WHERE M.CODIGO_MATERIAL = MF.CODIGO_MATERIAL"
      "   AND MF.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR"
      "   AND MF.CODIGO_MATERIAL_FORNECEDOR = :CODIGO_MATERIAL_FORNECEDOR");
  st.BindAll({{"CODIGO_FORNECEDOR", Valor(Nota(), "CODIGO_FORNECEDOR")}, {"CODIGO_MATERIAL_FORNECEDOR", codigo}});
  if (!st.Step()) {
    ui::MessageDlg("Código Material Fornecedor não Cadastrado !", ui::mtError, ui::mbOK);
    if (DBEdit1->CanFocus()) DBEdit1->SetFocus();
    return;
  }
  const db::Value nome = st.Column(0), material = st.Column(1);
  if (!Editando()) MainTable->Edit();
  if (!MainTable->FieldByName("CODIGO_MATERIAL").ReadOnly) {
    Poe(*MainTable, "NOME_MATERIAL", nome);
    Poe(*MainTable, "CODIGO_MATERIAL", material);
  }
  // Stored even when the material code is read-only, since it describes the supplier's side and
  // not the choice of material.
  Poe(*MainTable, "CODIGO_MATERIAL_FORNECEDOR", db::Value(codigo));
  DBEdit1->Refresh();
  DBEdit_NomeMaterial->Refresh();
  // The material chosen by the supplier's code goes through the same checks and rules as a typed
  // one (its warehouse checked, its entry-tax rules applied).
  DBEdit1Exit(DBEdit1);
  // DBEdit1Exit has run by now, and an abort in it would skip this line. The focus goes to
  // DBEdit19 where it is visible and usable, else to the quantity.
  if (DBEdit19->Visible() && DBEdit19->CanFocus()) DBEdit19->SetFocus();
  else if (DBEdit13->CanFocus()) DBEdit13->SetFocus();
}

// Looks up the ICMS, IPI and PIS/COFINS rules and feeds their values through the inputs' own enter
// and exit handlers, so that each value has the same effects as a typed one. It returns true just
// when all three rules were found. The caller must have checked MainTable and Nota() and have the
// row in edit mode, since neither is tested here.
bool TF_Nota_Entrada_Detalhe_Item_Novo::RegrasImpostoAutomatico() {
  db::DataSet& item = *MainTable;
  const db::DataSet& nota = *Nota();
  const int categoria = static_cast<int>(Num(&nota, "SEQUENCIAL_CATEGORIA_ENTRADA"));
  const int classificacao = static_cast<int>(Num(&item, "ID_CLASSIFICACAO_FISCAL"));
  const int enquadramento = static_cast<int>(Num(&nota, "ENQUADRAMENTO"));
  const int natureza = static_cast<int>(Num(&nota, "NATUREZA_ESTABELECIMENTO"));
  const int entidade = static_cast<int>(vEntidadeParte);
  const double data = Num(&nota, "DATA_ENTRADA");
  db::Database& base = DataModule_Library->Database1;
  // The first value of a rule is its identifier; an empty result or an identifier that is not
  // above zero means that no rule was found.
  const auto achou = [](const TRetornaRegra& r) { return !r.empty() && Numero(r[0]) > 0; };
  // An index past the end reads as null, so a shorter result counts as "no value" for the missing
  // positions.
  const auto em = [](const TRetornaRegra& r, size_t i) { return i < r.size() ? r[i] : db::Value(); };
  // A rule's value put into its input through the input's own enter and exit; the input locked.
  const auto aplica = [&](ui::DBEdit* edit, ui::Control* botao, const char* campo, const db::Value& v, bool presente,
                          void (TF_Nota_Entrada_Detalhe_Item_Novo::*saida)(ui::Component*), bool deixaSemValor = false) {
    // The order matters. ValorEnter notes the old value, the rule's value is written, and the exit
    // then sees the change and recalculates. Locking comes last, because an exit may itself open
    // inputs, as DBEdit4Exit does for "090", and the rule's lock must win.
    if (presente) {
      ValorEnter(edit);
      Poe(item, campo, v);
      edit->Refresh();
      if (saida) (this->*saida)(edit);
      Habilita(edit, false);
      if (botao) botao->SetEnabled(false);
    } else if (!deixaSemValor) {
      Habilita(edit, true);
      if (botao) botao->SetEnabled(true);
    }
  };
  const auto credito = [&](const char* campo, const db::Value& v, ui::DBCheckBox* caixa) {
    // Truncated before the test, so 0.5 counts as no credit while 1 does. The column is written in
    // both cases, but the box is locked just when the rule grants the credit; a refused credit can
    // still be ticked by the clerk.
    const double c = std::trunc(Numero(v));
    Poe(item, campo, db::Value(c > 0 ? 1 : 0));
    caixa->Refresh();
    if (c > 0) {
      AtualizaValorUnitario(item);
      caixa->SetEnabled(false);
    }
  };
  // Ends the exit after an error: the message is shown, the tax fields filled so far are cleared
  // so that no half-applied rule remains, and the abort stops the caller as well.
  const auto falha = [&](const std::string& texto, const std::exception& e, bool foca) {
    ui::MessageDlg(texto + "\r" + e.what(), ui::mtError, ui::mbOK);
    LimpaCamposTributacao();
    if (foca && DBEdit1->CanFocus()) DBEdit1->SetFocus();
    ui::Abort();
  };
  bool faltaIcms = true, faltaIpi = true, faltaPis = true;
  try {
    const auto r = RetornaRegraICMS(base, categoria, Texto(&nota, "UF_CLIENTE_FORNECEDOR"), Texto(&nota, "UF_EMPRESA"),
                                    natureza, enquadramento, classificacao, data);
    if (achou(r)) {
      faltaIcms = false;
      Poe(item, "ID_PARAMETRO_IMP_ENT_ICMS", em(r, 0));
      // Numeric values count as given when above zero. The situation codes are tested for text
      // instead, because a code such as "000" is valid but would read as 0 and be taken for
      // missing.
      const auto mais = [&](size_t i) { return Numero(em(r, i)) > 0; };
      // The CFOP goes first, then the situation, then the rate and reduction. The situation's exit
      // works on the rate input, so a rate applied earlier could have its input reopened or
      // changed by it.
      aplica(DBEdit18, b_cfop, "CODIGO_NATUREZA_OPERACAO", em(r, 8), mais(8), &TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit18Exit);
      aplica(DBEdit20, b_STributaria, "CODIGO_SITUACAO_TRIBUTARIA", em(r, 9),
             !em(r, 9).IsNull() && !em(r, 9).AsString().empty(), &TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit20Exit);
      aplica(DBEdit4, nullptr, "ICMS", em(r, 10), mais(10), &TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit4Exit);
      aplica(DBEdit16, nullptr, "REDUCAO_ICMS", em(r, 11), mais(11), &TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit16Exit);
      aplica(edtIcmsDiferido, nullptr, "ICMS_DIFERIDO", em(r, 15), mais(15),
             &TF_Nota_Entrada_Detalhe_Item_Novo::edtIcmsDiferidoExit);
      // There is no exit to run for this input, and without a value in the rule its state is left
      // alone.
      aplica(DBEdit45, nullptr, "DIFERENCIAL_ALIQUOTA", em(r, 21), mais(21), nullptr, true);
      aplica(DbEdtAliquotaRedAproveitamentoICMSST, nullptr, "ALIQUOTA_REDUCAO_ICMS_ST", em(r, 14), mais(14), nullptr);
      aplica(DbEdtAliquotaAproveitamentoICMSST, nullptr, "ALIQUOTA_ICMS_ST", em(r, 13), mais(13), nullptr);
      credito("CREDITA_ICMS", em(r, 22), cbIcms);
      credito("CREDITA_ICMS_ST", em(r, 23), CBICMSST);
      credito("CREDITA_DIFERENCIAL_ALIQUOTA", em(r, 24), cbxDifAliquota);
      Poe(item, "FORMATO_ICMS_ST_RETIDO", em(r, 25));
      // Repeats what selecting a format in the combo box does, since writing the column from code
      // does not fire OnSelect. The box is locked just when the rule names a format.
      if (!em(r, 25).IsNull() && !em(r, 25).AsString().empty()) {
        DBLCBFormatoICMSST->Refresh();
        AplicaSituacoes(OpcoesTributos{});
        ValorIcmsStExit(DBEdit_ValorIcmsStRetido);
        DBLCBFormatoICMSST->SetEnabled(false);
      }
      if (mais(26)) {
        Poe(item, "ALIQUOTA_ESTADO_ORIGEM", em(r, 26));
        Edt_AliquotaEstadoOrigem->SetEnabled(false);
      }
      if (mais(27)) {
        Poe(item, "ALIQUOTA_ICMS_INTERNO", em(r, 27));
        DBEdit37->SetEnabled(false);
      }
    }
  } catch (const ui::EAbort&) {
    // An abort raised inside an exit has already been explained to the clerk, so it passes through
    // untouched. This handler has to stand before the general one, or the abort could be reported
    // as an error of the rule lookup.
    throw;
  } catch (const std::exception& e) {
    falha("Ocorreu um erro ao buscar as Regras de Impostos de ICMS para entrada desse produto: ", e, true);
  }
  try {
    const auto r = RetornaRegraIPI(base, categoria, classificacao, entidade, data);
    if (achou(r)) {
      faltaIpi = false;
      Poe(item, "ID_PARAMETRO_IMP_ENT_IPI", em(r, 0));
      // The situation goes before the rate, because its exit validates the code with the rate
      // input in hand; the rate's own exit then computes the value with both in place.
      aplica(DBEdit38, SpeedButton11, "SITUACAO_TRIBUTARIA_IPI", em(r, 5),
             !em(r, 5).IsNull() && !em(r, 5).AsString().empty(), &TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit38Exit);
      aplica(DBEdit5, nullptr, "IPI", em(r, 6), Numero(em(r, 6)) > 0, &TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit5Exit);
      credito("CREDITA_IPI", em(r, 12), cbIpi);
    }
  } catch (const ui::EAbort&) {
    throw;
  } catch (const std::exception& e) {
    falha("Ocorreu um erro ao buscar as Regras de impostos de IPI para entrada desse produto: ", e, false);
  }
  try {
    const auto r = RetornaRegraPisCofins(base, categoria, classificacao, enquadramento, entidade, data);
    if (achou(r)) {
      faltaPis = false;
      Poe(item, "ID_PARAMETRO_IMP_ENT_PISCOFINS", em(r, 0));
      const auto mais = [&](size_t i) { return Numero(em(r, i)) > 0; };
      // The credit codes come after the CFOP of the ICMS rule, whose exit filled them from the
      // CFOP's record. The rule's codes replace those, and their exits check them against that
      // same CFOP.
      aplica(DBEdit49, b_base_credito, "CODIGO_BASE_CREDITO", em(r, 6), mais(6),
             &TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit49Exit);
      aplica(DBEdit50, b_tipo_credito, "CODIGO_TIPO_CREDITO", em(r, 7), mais(7),
             &TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit50Exit);
      // The situation has to come before the two rates: DBEdit51Exit writes the situation's
      // default rates when the code changes, and the rule's rates then replace them. The other way
      // round, the defaults would win.
      aplica(DBEdit51, b_sit_pis_cofins, "SITUACAO_TRIBUTARIA_PIS", em(r, 8),
             !em(r, 8).IsNull() && !em(r, 8).AsString().empty(), &TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit51Exit);
      aplica(DBEdit53, nullptr, "ALIQUOTA_PERCENTUAL_PIS", em(r, 9), mais(9), &TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit53Exit);
      aplica(DBEdit54, nullptr, "ALIQUOTA_PERCENTUAL_COFINS", em(r, 10), mais(10),
             &TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit54Exit);
      // Written after the situation, whose exit also sets these two credits; the rule's answer is
      // the one that stays.
      credito("CREDITA_PIS", em(r, 17), cbPis);
      credito("CREDITA_COFINS", em(r, 18), cbCofins);
    }
  } catch (const ui::EAbort&) {
    throw;
  } catch (const std::exception& e) {
    falha("Ocorreu um erro ao buscar as Regras de impostos de PIS/COFINS para entrada desse produto: ", e, true);
  }
  // One missing rule is enough to refuse the whole set. If ICMS and PIS/COFINS were found and
  // applied but IPI was not, the fields of all of them are cleared and the caller gets false.
  if (faltaIcms || faltaIpi || faltaPis) {
    if (auto& aviso = MostraRegraNaoLocalizada()) aviso(this, faltaIcms, faltaIpi, faltaPis);
    LimpaCamposTributacao();
    if (DBEdit1->CanFocus()) DBEdit1->SetFocus();
    return false;
  }
  return true;
}

// Leaving the material code is where an item takes shape: the material is checked, its data,
// units, warehouse and discount are loaded, and the automatic tax rules are applied. The order is
// part of the logic: the party and the fiscal classification found first are input for the rules
// at the end. The code lookup and the supplier's code input call it as well.
void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit1Exit(ui::Component*) {
  if (!MainTable || !Nota()) return;
  db::DataSet& item = *MainTable;
  const db::DataSet& nota = *Nota();
  const std::string material = Texto(&item, "CODIGO_MATERIAL");
  const double codigo = Num(&item, "CODIGO_MATERIAL");
  // Noted once at the start, since several later steps (warehouse, cost discount, distribution
  // tab) apply to a new item alone.
  const bool novo = item.State() == db::DataSetState::Insert;
  // An existing row that was not modified skips all the lookups, so passing through the code does
  // not overwrite the item's data. The tax rules of step 10 have their own condition and still run
  // for a row in edit mode.
  if (!material.empty() && Editando() && (novo || item.Modified())) {
    // 1. The material exists; a blocked one is taken with a warning.
    if (Base().QueryValue("SELECT 1 FROM TALVO_MAT.MATERIAL WHERE CODIGO_MATERIAL = :P_CODIGO_MATERIAL",
                          {{"P_CODIGO_MATERIAL", codigo}})
            .IsNull()) {
      ui::MessageDlg("Código Informado não é um material cadastrado!", ui::mtError, ui::mbOK);
      if (DBEdit1->CanFocus()) DBEdit1->SetFocus();
      ui::Abort();
    }
    if (Base()
            .QueryValue("SELECT /*PRG #1757*/ TALVO.VERIFICA_BLOQUEIO(:material, 'M') BLOQUEADO FROM DUAL",
                        {{"material", codigo}})
            .AsFloat() == 1)
      ui::MessageDlg("Código informado pertence a um material Bloqueado, verifique!", ui::mtInformation, ui::mbOK);
    // 2. The invoice's party, for the rules.
    const bool fornecedor = Num(&nota, "CODIGO_FORNECEDOR") != 0;
    // The supplier wins when the invoice has one; otherwise the client is asked. The entity found
    // is used by the IPI and PIS/COFINS rules, and 0 stands for a party without one.
    const db::Value entidade = Base().QueryValue(
        fornecedor ? "SELECT F.ID_ENTIDADE FROM TALVO_MAT.FORNECEDOR F WHERE F.CODIGO_FORNECEDOR = :CODIGO"
                   : "SELECT C.ID_ENTIDADE FROM TALVO_FIN.CLIENTE C WHERE C.CODIGO_CLIENTE = :CODIGO",
        {{"CODIGO", fornecedor ? Valor(&nota, "CODIGO_FORNECEDOR") : Valor(&nota, "CODIGO_CLIENTE")}});
    vEntidadeParte = entidade.IsNull() ? 0 : entidade.AsFloat();
    // 3. The material's data.
    {
      auto st = Base().Prepare(
          "SELECT /*PRG #1757*/ NVL(M.NOME, M.DESCRICAO) NOME, M.CODIGO_UNIDADE_MEDIDA, NVL(M.DESTACA_IPI_BASE_CALCULO_ICMS, 0),"
          "       M.ID_CLASSIFICACAO_FISCAL, TALVO.SO_NUMERO(CF.CODIGO_NCM) NCM, CF.CODIGO_NCM,"
          "       CASE WHEN EXISTS (SELECT 1 FROM TALVO_VEN.COMPOSICAO C, TALVO_VEN.PRODUTO P"
          "                          WHERE P.CODIGO_MATERIAL = M.CODIGO_MATERIAL"
          "                            AND C.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO) THEN 1 ELSE 0 END POSSUI_COMPOSICAO,"
          // The product's descriptions on the invoice's first return-report item of the material; the
          // export one only when the report's order went in a container.
          "       (SELECT PR.DESCRICAO_EXPORTACAO FROM TALVO_VEN.BOLETIM_OCORRENCIA_DEV_ITEM BI, TALVO_VEN.PRODUTO PR"
          "         WHERE PR.SEQUENCIAL_PRODUTO = BI.SEQUENCIAL_PRODUTO"
          "           AND BI.ID_BOLETIM_OCORRENCIA_DEV_ITEM ="
          "               (SELECT MIN(I.ID_BOLETIM_OCORRENCIA_DEV_ITEM)"
          "                  FROM TALVO_VEN.BOLETIM_OCORRENCIA_DEV B, TALVO_VEN.BOLETIM_OCORRENCIA_DEV_ITEM I,"
          "                       TALVO_VEN.PRODUTO P"
          "                 WHERE B.SEQUENCIAL_NOTA_ENTRADA = :V_SEQ_NOTA_ENTRADA"
          "                   AND I.ID_BOLETIM_OCORRENCIA_DEV = B.ID_BOLETIM_OCORRENCIA_DEV"
          "                   AND P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
          "                   AND P.CODIGO_MATERIAL = M.CODIGO_MATERIAL"
          "                   AND EXISTS (SELECT 1 FROM TALVO_VEN.CONTAINER CT"
          "                                WHERE CT.SEQUENCIAL_PEDIDO = B.SEQUENCIAL_PEDIDO))) DESC_EXPORTACAO,"
          "       (SELECT PR.DESCRICAO_FATURAMENTO FROM TALVO_VEN.BOLETIM_OCORRENCIA_DEV_ITEM BI, TALVO_VEN.PRODUTO PR"
          "         WHERE PR.SEQUENCIAL_PRODUTO = BI.SEQUENCIAL_PRODUTO"
          "           AND BI.ID_BOLETIM_OCORRENCIA_DEV_ITEM ="
          "               (SELECT MIN(I.ID_BOLETIM_OCORRENCIA_DEV_ITEM)"
          "                  FROM TALVO_VEN.BOLETIM_OCORRENCIA_DEV B, TALVO_VEN.BOLETIM_OCORRENCIA_DEV_ITEM I,"
          "                       TALVO_VEN.PRODUTO P"
          "                 WHERE B.SEQUENCIAL_NOTA_ENTRADA = :V_SEQ_NOTA_ENTRADA"
          "                   AND I.ID_BOLETIM_OCORRENCIA_DEV = B.ID_BOLETIM_OCORRENCIA_DEV"
          "                   AND P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
          "                   AND P.CODIGO_MATERIAL = M.CODIGO_MATERIAL)) DESCRICAO_FATURAMENTO"
          "  FROM TALVO_MAT.MATERIAL M"
          "  LEFT JOIN TALVO_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = M.ID_CLASSIFICACAO_FISCAL"
          " WHERE M.CODIGO_MATERIAL = :CODIGO_MATERIAL");
      st.BindAll({{"CODIGO_MATERIAL", codigo}, {"V_SEQ_NOTA_ENTRADA", Valor(&nota, "SEQUENCIAL_NOTA_ENTRADA")}});
      if (st.Step()) {
        // A returned good keeps the name it was sold by: the export or the billing description.
        const db::DataSet& bo = Cabecalho->Q_BO;
        // Counts as a return just when the header's report query is open, has a row and holds a
        // report number above zero.
        const bool boletim = bo.Active() && !bo.IsEmpty() && Num(&bo, "ID_BOLETIM_OCORRENCIA_DEV") > 0;
        const auto preenchida = [](const db::Value& v) { return !v.IsNull() && !v.AsString().empty(); };
        // Takes the first text that is filled: export description, then billing description, then
        // the material's own name. Outside a return the first two are ignored even if the query
        // brought them. Columns 7, 8 and 0 follow the order of the SELECT above.
        Poe(item, "NOME_MATERIAL", boletim && preenchida(st.Column(7))   ? st.Column(7)
                                   : boletim && preenchida(st.Column(8)) ? st.Column(8)
                                                                         : st.Column(0));
        Poe(item, "UNIDADE_ENTRADA", st.Column(1));
        Poe(item, "DESC_UNIDADE_ENTRADA",
            st.Column(1).IsNull() ? db::Value()
                                  : BuscaCampo("TALVO_MAT.UNIDADE_MEDIDA", "DESCRICAO", "CODIGO_UNIDADE_MEDIDA",
                                               st.Column(1).AsString()));
        Poe(item, "DESTACA_IPI_BASE_CALCULO_ICMS", st.Column(2));
        Poe(item, "ID_CLASSIFICACAO_FISCAL", st.Column(3));
        Poe(item, "NCM", st.Column(4));
        Poe(item, "CODIGO_NCM", st.Column(5));
        Poe(item, "POSSUI_COMPOSICAO", st.Column(6));
        // Boxes show two decimals for a composed product and none for others, so 2.5 boxes appear
        // with their fraction just for the former. This changes the display alone, not the value.
        if (db::Field* caixas = item.FindField("QUANTIDADE_CAIXA"))
          caixas->DisplayFormat = Numero(st.Column(6)) == 1 ? ",0.00" : ",0";
      }
    }
    // 4. A company abroad takes the material's IVA data.
    if (Exterior()) {
      auto st = Base().Prepare(
          "SELECT /*PRG #1757*/ IVA_CODIGO_CFOP, IVA_RUBRO, IVA_INCISO, IVA_CAIXA, IVA_ALIQUOTA FROM TALVO_MAT.MATERIAL"
          " WHERE CODIGO_MATERIAL = :CODIGO_MATERIAL AND IVA_CODIGO_CFOP IS NOT NULL AND IVA_RUBRO IS NOT NULL"
          "   AND IVA_INCISO IS NOT NULL AND IVA_CAIXA IS NOT NULL AND IVA_ALIQUOTA IS NOT NULL");
      st.BindAll({{"CODIGO_MATERIAL", codigo}});
      if (st.Step()) {
        Poe(item, "CODIGO_NATUREZA_OPERACAO", st.Column(0));
        Poe(item, "CODIGO_SITUACAO_TRIBUTARIA", st.Column(1));
        Poe(item, "IVA_INCISO", st.Column(2));
        Poe(item, "IVA_CAIXA", st.Column(3));
        Poe(item, "ICMS", st.Column(4));
        // The exits are called by hand because writing the columns does not fire them. They run
        // before the inputs are disabled, while they can still take the focus if a check refuses
        // the value.
        DBEdit18Exit(DBEdit18);
        DBEditRubro->Refresh();  // the edit shows the situation just read before its exit stores it
        DBEditRubroExit(DBEditRubro);
        // The material's IVA data stands: its inputs are locked.
        for (ui::Control* c : std::initializer_list<ui::Control*>{DBEdit18, b_cfop, DBEditRubro, B_Rubro, DBEditInciso,
                                                                  DBEditCasilla, DBEditBaseIVA, DBEditAliquotaIVA,
                                                                  DBEditImpostoIVA})
          c->SetEnabled(false);
      } else {
        ui::MessageDlg("ATENÇÃO! \rO Produto informado " + material + " - " + Texto(&item, "NOME_MATERIAL") + "\r" +
                           " não possui Parametros IVA cadastrado para o mesmo! Por favor, verifique!",
                       ui::mtError, ui::mbOK);
        if (DBEdit1->CanFocus()) DBEdit1->SetFocus();
      }
    }
    // 5. The purchase unit, when the item has none (an error of the function is passed over).
    try {
      const db::Value unidade = Base().QueryValue(
          "SELECT /*PRG #1757*/ TALVO_MAT.F_UNIDADE_COMPRA(:SEQUENCIAL_NOTA_ENTRADA, :CODIGO_MATERIAL) FROM DUAL",
          {{"SEQUENCIAL_NOTA_ENTRADA", Num(&nota, "SEQUENCIAL_NOTA_ENTRADA")}, {"CODIGO_MATERIAL", codigo}});
      // A unit already chosen for the item is kept; the function's answer just fills an empty one.
      // UNIDADE_MEDIDA_OLD is set along with it, so that the unit filled in here is the one later
      // compared against.
      if (Texto(&item, "CODIGO_UNIDADE_MEDIDA").empty() && !unidade.IsNull()) {
        Poe(item, "CODIGO_UNIDADE_MEDIDA", unidade);
        UNIDADE_MEDIDA_OLD = unidade.AsString();
      }
    } catch (const std::exception&) {
    }
    // The second choice when the purchase unit is still empty, whether the function gave none or
    // failed: the unit in which the material enters stock.
    if (Texto(&item, "CODIGO_UNIDADE_MEDIDA").empty() && !Texto(&item, "UNIDADE_ENTRADA").empty()) {
      Poe(item, "CODIGO_UNIDADE_MEDIDA", Valor(&item, "UNIDADE_ENTRADA"));
      UNIDADE_MEDIDA_OLD = Texto(&item, "UNIDADE_ENTRADA");
    }
    // 6. The units it is bought in.
    CarregaUnidades();
    // 7. The default warehouse of a new item: the material's, else the company's lowest stocking it.
    if (novo && codigo != 0) {
      // Gives a row just when the material's own warehouse belongs to the invoice's company. A
      // warehouse of another company therefore comes back as null and leads to the search below.
      db::Value almoxarifado = Base().QueryValue(
          "SELECT /*PRG #1757*/ NVL(M.CODIGO_ALMOXARIFADO, -1) CODIGO_ALMOXARIFADO FROM talvo_mat.material M,"
          " talvo_mat.v_almoxarifado A WHERE A.CODIGO_ALMOXARIFADO = M.CODIGO_ALMOXARIFADO"
          "   AND A.CODIGO_EMPRESA = :Codigo_Empresa AND M.CODIGO_MATERIAL = :CODIGO_MATERIAL",
          {{"Codigo_Empresa", Num(&nota, "CODIGO_EMPRESA")}, {"CODIGO_MATERIAL", codigo}});
      if (almoxarifado.IsNull() || almoxarifado.AsFloat() == -1) {
        // Takes the lowest-numbered warehouse with an active stock record of the material, among
        // those of the company or without company. If there is none, the material's own warehouse
        // is used even though the company differs. Just when that is empty too does the exit stop
        // with an error.
        almoxarifado = Base().QueryValue(
            "SELECT /*PRG #1757*/ NVL((SELECT MIN(A.CODIGO_ALMOXARIFADO) FROM talvo_mat.v_almoxarifado A, talvo_mat.estoque E"
            "                           WHERE E.CODIGO_ALMOXARIFADO = A.CODIGO_ALMOXARIFADO AND E.CODIGO_MATERIAL = :m"
            "                             AND E.ATIVO = '1'"
            "                             AND (A.CODIGO_EMPRESA = :e OR A.CODIGO_EMPRESA IS NULL)),"
            "           (SELECT M.CODIGO_ALMOXARIFADO FROM talvo_mat.material M WHERE M.CODIGO_MATERIAL = :m)) FROM DUAL",
            {{"m", codigo}, {"e", Num(&nota, "CODIGO_EMPRESA")}});
        if (almoxarifado.IsNull()) {
          ui::MessageDlg("Este material não possui almoxarifado !", ui::mtError, ui::mbOK);
          if (DBEdit1->CanFocus()) DBEdit1->SetFocus();
          ui::Abort();
        }
      }
      Poe(item, "CODIGO_ALMOXARIFADO", almoxarifado);
      DBEdit11->Refresh();
      // Called by hand so that the default warehouse passes the same checks as a typed one.
      DBEdit11Exit(DBEdit11);
    }
    // 8. The automatic cost discount of the company.
    if (novo) {
      auto st = Base().Prepare(
          "select /*PRG #1757*/ NVL((SELECT MAX(p.substituicao_pis_cofins) FROM talvo_ven.produto p"
          "                          WHERE p.codigo_material = m.codigo_material"
          "                            AND p.codigo_unidade_medida = m.codigo_unidade_medida), 0),"
          "       c.desconto_automatico_custo, c.percentual_desconto_custo"
          "  from talvo_mat.parametro_materiais c, talvo_mat.material m"
          " where m.codigo_material = :material and c.codigo_empresa = :empresa");
      st.BindAll({{"material", codigo}, {"empresa", Num(&nota, "CODIGO_EMPRESA")}});
      // The discount is written just when the company has it automatic. A product with PIS/COFINS
      // substitution gets 0 and the others the company's percentage: with 5 registered, the item
      // gets 5 without substitution and 0 with it.
      if (st.Step() && Numero(st.Column(1)) == 1)
        Poe(item, "PERCENTUAL_DESCONTO", db::Value(Numero(st.Column(0)) != 0 ? 0.0 : Numero(st.Column(2))));
    }
    // 9. Batches and the direct application of a service.
    if (Num(&nota, "TRANSFERENCIA") == 0) {
      auto st = Base().Prepare(
          "SELECT /*PRG #1757*/ UTILIZA_LOTE_VALIDADE, TIPO_MATERIAL, APLICACAO_DIRETA FROM TALVO_MAT.MATERIAL"
          " WHERE CODIGO_MATERIAL = :CODIGO_MATERIAL");
      st.BindAll({{"CODIGO_MATERIAL", codigo}});
      if (st.Step()) {
        const std::string lote = st.Column(0).IsNull() ? "" : st.Column(0).AsString();
        TabLoteValidade->SetTabVisible(lote == "S");
        Poe(item, "UTILIZA_LOTE_VALIDADE", st.Column(0));
        // A material of type "S" is marked as direct application. The box is then disabled as long
        // as the column holds 1, so that the clerk cannot undo it from here.
        if (!st.Column(1).IsNull() && st.Column(1).AsString() == "S") Poe(item, "APLICACAO_DIRETA", db::Value(1));
        cbTipoAplicacao->Refresh();
        cbTipoAplicacao->SetEnabled(Num(&item, "APLICACAO_DIRETA") != 1);
      }
    }
  }
  // 10. The automatic entry-tax rules fill and lock the tax inputs.
  if (Editando() && !material.empty()) {
    ConfiguraImpostoEntradaAutomatico();
    // When a rule is missing, the exit ends here and the steps for the distribution tab and the
    // differential rate are skipped, as they would work on tax fields that have just been cleared.
    if (vImpostoEntradaAutomatico && !RegrasImpostoAutomatico()) {
      // A missing rule leaves the tax inputs cleared and locked until it is registered.
      for (ui::DBEdit* c : {DBEdit1, DBEdit_NomeMaterial, DBEdit11, DBEdit_NomeAlmoxarifado, DBTxtDescUnidadeEntrada})
        c->Refresh();
      return;
    }
  }
  // 11. Direct application, the window, the distribution tab of a new item, the differential rate.
  if (!material.empty()) {
    VerificaAplicacaoDireta();
    AjustaForm();
    // A new item with a cost distribution opens on that tab. This comes after
    // VerificaAplicacaoDireta and AjustaForm, so the tab's visibility is read once they have run.
    if (novo && TabSheet2->TabVisible()) {
      PageControl1->SetActivePage(TabSheet2);
      Q_SeriePlaca.Close();
    }
    AtualizaDiferencialAliquota();
    MarcaDiferencialAliquota();
  }
  for (ui::DBEdit* c : {DBEdit1, DBEdit_NomeMaterial, DBEdit11, DBEdit_NomeAlmoxarifado, DBTxtDescUnidadeEntrada})
    c->Refresh();
  DBLookupComboBox1->Refresh();
}
