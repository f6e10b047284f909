// The item screen's DIFAL group and "DIFAL" tab, its "IVA" tab, the desoneration rate and the view of
// the applied entry-tax rules: the handlers of TF_Nota_Entrada_Detalhe_Item_Novo over the
// computations of U_Nota_Entrada_Detalhe_Item_NovoDifal and _NovoDesoneracao.
#include <QColor>

#include "foundation/C_PesquisaGlobal2.h"
#include "foundation/U_Datamodule_Library.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Messages.h"
#include "purchases/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "purchases/CamposNota.h"
#include "purchases/U_Nota_Entrada_Detalhe_Item_NovoCusto.h"
#include "purchases/U_Nota_Entrada_Detalhe_Item_NovoDesoneracao.h"
#include "purchases/U_Nota_Entrada_Detalhe_Item_NovoDifal.h"
#include "purchases/U_Nota_Entrada_Detalhe_Item_RegrasImposto.h"
#include "purchases/U_Nota_Entrada_Detalhe_Novo.h"

using T = TF_Nota_Entrada_Detalhe_Item_Novo;

namespace {

using campos_nota::Num;
using campos_nota::Texto;

// The value an input holds now (its text written to its field first).
double Lido(ui::DBEdit* e, const db::DataSet* d, const char* campo) {
  // Until UpdateRecord runs, text just typed exists in the input alone. A plain read of the field
  // would return the previous value, and the exit handlers below would find no change.
  e->UpdateRecord();
  return Num(d, campo);
}

}  // namespace

// Binds the inputs of these tabs to the row. The IVA inputs have no columns of their own for rate,
// base and tax: they share ICMS, BASE_CALCULO_ICMS and VALOR_ICMS_NFE, so a value typed there is
// the item's ICMS value. The handlers below read the row by the same column names, so a column
// changed in this table must change there too.
void T::LigaAbasDifalIva(db::DataSource* fonte) {
  const struct {
    ui::DBEdit* e;
    const char* campo;
  } edits[] = {{DBEditBASEDIFERENCIAL, "BASE_DIFERENCIAL_ALIQUOTA"},
               {edtMotivoDesoneracao, "MOTIVO_DESONERACAO_ICMS"},
               {edtDifaBaseCalcUFTermino, "DIFAL_BASE_ICMS_DESTINO"},
               {edtDifaAliquotaUFDestino, "DIFAL_ALIQUOTA_ICMS_DESTINO"},
               {edtDifaPercentualPartilha, "DIFAL_PERCENTUAL_PARTILHA"},
               {edtAliquotaReducaoUfDest, "DIFAL_ALIQUOTA_REDUCAO_DESTINO"},
               {edtDifaAliquotaInterEstadual, "DIFAL_ALIQUOTA_INTERESTADUAL"},
               {edtDifaValorICMSInicio, "DIFAL_VALOR_ICMS_INICIO"},
               {edtDifaValorICMSDestino, "DIFAL_VALOR_ICMS_DESTINO"},
               {edtDifaPercentualPobreza, "DIFAL_PERCENTUAL_POBREZA"},
               {edtDifaValorCombatePobreza, "DIFAL_VALOR_COMBATE_POBREZA"},
               {DBEditRubro, "CODIGO_SITUACAO_TRIBUTARIA"},
               {DBText20, "DESCRICAO_SITUACAO_TRIBUTARIA"},
               {DBEditAliquotaIVA, "ICMS"},
               {DBEditBaseIVA, "BASE_CALCULO_ICMS"},
               {DBEditImpostoIVA, "VALOR_ICMS_NFE"},
               {DBEditInciso, "IVA_INCISO"},
               {DBEditCasilla, "IVA_CAIXA"}};
  for (const auto& e : edits) e.e->SetField(ui::BindField(fonte, e.campo));
}

// --- Desoneration ---------------------------------------------------------------------------

void T::Edt_AliquotaDesoneracaoEnter(ui::Component*) { aliq_Desoneracao_Old = Num(MainTable, "ALIQUOTA_DESONERACAO"); }

// Compares the rate now in the field with the one kept on entry. Going from 10 to 12 withdraws the
// release, applies the situations and ends in CalculaDesoneracaoIcms; leaving at 10 still applies
// the situations but does not reach that computation.
void T::Edt_AliquotaDesoneracaoExit(ui::Component*) {
  if (!MainTable || !Nota() || !Editando()) return;
  aliq_Desoneracao_New = Lido(Edt_AliquotaDesoneracao, MainTable, "ALIQUOTA_DESONERACAO");
  const bool mudou = aliq_Desoneracao_New != aliq_Desoneracao_Old;
  if (mudou) {
    // Another rate gives the value back to the computation: its release is withdrawn and it is locked.
    RetiraLiberacao(chkLiberadaValorDesoneracao);
  }
  OpcoesTributos o;
  // The box is read after the release has been withdrawn. Read earlier, a released value would
  // stay out of the update although its rate had just changed.
  o.atualiza_valor_desoneracao = !chkLiberadaValorDesoneracao->Checked();
  AplicaSituacoes(o);
  if (mudou) CalculaDesoneracaoIcms();
  for (ui::DBEdit* e : {Edt_ValorDesoneracao, edtMotivoDesoneracao, DBEdit_ValorIcms}) e->Refresh();
}

// The leading :: calls the free function of the same name. Inside the class the bare name finds
// this method first, and its empty parameter list does not fit the call. The three methods that
// wrap such functions depend on this qualifier.
void T::CalculaDesoneracaoIcms() {
  if (!MainTable || !Nota() || !Editando()) return;
  ::CalculaDesoneracaoIcms(*MainTable, *Nota(),
                           LeSituacaoDesoneracao(Texto(MainTable, "CODIGO_SITUACAO_TRIBUTARIA")));
  Edt_ValorDesoneracao->Refresh();
  edtMotivoDesoneracao->Refresh();
}

// --- DIFAL of the ICMS tab ------------------------------------------------------------------

void T::CalculaDiferencialAliquota() {
  if (!MainTable || !Nota() || !Cabecalho) return;
  ::CalculaDiferencialAliquota(*MainTable, *Nota(), Cabecalho->solicita_boletim_ocorrencia);
  for (ui::DBEdit* e : {DBEditBASEDIFERENCIAL, Edt_ValorDiferencialAliquota}) e->Refresh();
}

void T::AtualizaDiferencialAliquota() {
  if (!MainTable || !Nota()) return;
  // A false result ends the method here, with no refresh and without MarcaDiferencialAliquota.
  if (!::AtualizaDiferencialAliquota(*MainTable, *Nota())) return;
  DBEdit45->Refresh();
  MarcaDiferencialAliquota();
}

void T::Edt_AliquotaEstadoOrigemEnter(ui::Component*) {
  aliq_estado_origem_old = Num(MainTable, "ALIQUOTA_ESTADO_ORIGEM");
}

void T::Edt_AliquotaEstadoOrigemExit(ui::Component*) {
  if (!MainTable || !Nota() || !Cabecalho) return;
  aliq_estado_origem_new = Lido(Edt_AliquotaEstadoOrigem, MainTable, "ALIQUOTA_ESTADO_ORIGEM");
  if (aliq_estado_origem_new == aliq_estado_origem_old) return;
  // The difference is updated before the full recalculation, so that the latter works on the row
  // as this update leaves it. An unchanged origin rate has already returned above and triggers
  // neither.
  AtualizaDiferencialAliquota();
  RecalculaDifalItemCompleto(*MainTable, *Nota(), Cabecalho->solicita_boletim_ocorrencia);
  for (ui::DBEdit* e : {DBEditBASEDIFERENCIAL, Edt_ValorDiferencialAliquota}) e->Refresh();
}

void T::cbxDifAliquotaClick(ui::Component*) {
  if (!MainTable || !Nota() || !Editando()) return;
  const double credita = cbxDifAliquota->Checked() ? 1 : 0;
  // The field is written when its value differs, so a click that repeats the stored state does not
  // modify it. An empty field reads as 0, hence an unchecked box leaves it empty.
  if (Num(MainTable, "CREDITA_DIFERENCIAL_ALIQUOTA") != credita)
    MainTable->FieldByName("CREDITA_DIFERENCIAL_ALIQUOTA").SetAsFloat(credita);
  // The flag must be in the row before this call, because the function receives the row and
  // nothing else.
  AtualizaValorUnitario(*MainTable);
  DBEdit10->Refresh();
}

// --- The "DIFAL" tab ------------------------------------------------------------------------

void T::btnCalculoDifalClick(ui::Component* sender) {
  if (!MainTable || !Nota() || !Cabecalho || !Editando()) return;
  const ResultadoDifal r = ::CalculaDifal(*MainTable, *Nota(), Cabecalho->solicita_boletim_ocorrencia);
  for (ui::DBEdit* e : {edtDifaBaseCalcUFTermino, edtDifaPercentualPartilha, edtDifaValorICMSInicio,
                        edtDifaValorICMSDestino, edtDifaPercentualPobreza, edtDifaValorCombatePobreza})
    e->Refresh();
  if (r == ResultadoDifal::SemAliquotaDestino) {
    ui::MessageDlg("A Alíquota UF Término não foi informada.\rPor Favor Verifique!", ui::mtWarning, ui::mbOK);
    if (edtDifaAliquotaUFDestino->CanFocus()) edtDifaAliquotaUFDestino->SetFocus();
  }
  // The calculation sets the fund value by code, which is not an exit from its input. The exit
  // handler is therefore called by hand, so that the PIS/COFINS bases follow the new value. It
  // also runs after the warning about the missing rate.
  edtDifaValorCombatePobrezaExit(sender);
}

void T::edtDifaValorCombatePobrezaExit(ui::Component*) {
  if (!MainTable || !Nota() || !Editando()) return;
  // An injunction supplier's PIS/COFINS bases leave the ICMS shown and the fund out.
  if (BuscaLiminarExcluirIcmsBasePis(Num(Nota(), "CODIGO_FORNECEDOR")) != 1 ||
      Num(MainTable, "VALOR_ICMS_DESTACADO_NFE") <= 0)
    return;
  // Both bases are asked for in any case, while each tax value depends on its own release box.
  // With PIS released and COFINS not, the call updates the two bases and the COFINS value and
  // leaves the PIS value alone.
  OpcoesTributos o;
  o.atualiza_base_pis_cofins = true;
  o.atualiza_valor_pis = !chkLiberadoPIS->Checked();
  o.atualiza_valor_cofins = !chkLiberadoCOFINS->Checked();
  AplicaSituacoes(o);
  for (ui::DBEdit* e : {DBEdit_BasePis, DBEdit_ValorPis, DBEdit_BaseCofins, DBEdit_ValorCofins}) e->Refresh();
}

void T::tbDifalShow(ui::Component*) {
  if (edtDifaBaseCalcUFTermino->CanFocus()) edtDifaBaseCalcUFTermino->SetFocus();
}

// --- The applied rules ----------------------------------------------------------------------

void T::btnVisualizaRegrasImpostosClick(ui::Component*) {
  if (!MainTable) return;
  CriaRegrasImpostoEntrada(this)->ChamaTela(Num(MainTable, "ID_PARAMETRO_IMP_ENT_ICMS"),
                                            Num(MainTable, "ID_PARAMETRO_IMP_ENT_IPI"),
                                            Num(MainTable, "ID_PARAMETRO_IMP_ENT_PISCOFINS"));
}

// --- The "IVA" tab --------------------------------------------------------------------------

void T::B_RubroClick(ui::Component*) {
  if (!MainTable) return;
  // Focus moves to the input before the search opens, so that entering it stores the old code in
  // ivaSitTribOld while the row still holds that code. Set after the choice, the old and new codes
  // would be equal.
  if (DBEditRubro->CanFocus()) DBEditRubro->SetFocus();
  if (!F_PesquisaGlobal2) F_PesquisaGlobal2 = ui::Form::Create<TF_PesquisaGlobal2>(GetApplication());
  const db::Value codigo = F_PesquisaGlobal2->Open(
      "SELECT /*PRG #1757*/ DESCRICAO \"Descrição\", CODIGO_SITUACAO_TRIBUTARIA \"Código\""
      "  FROM TALVO_FIS.SITUACAO_TRIBUTARIA ORDER BY DESCRICAO",
      2, 1, 1, pgWordSearch);
  if (codigo.IsNull()) return;
  if (!Editando()) MainTable->Edit();
  MainTable->FieldByName("CODIGO_SITUACAO_TRIBUTARIA").SetValue(codigo);
  DBEditRubro->Refresh();
  // A value set by code raises no exit, so the handler is called directly to fetch the description
  // and apply the new situation.
  DBEditRubroExit(DBEditRubro);
}

void T::DBEditRubroEnter(ui::Component*) { ivaSitTribOld = Texto(MainTable, "CODIGO_SITUACAO_TRIBUTARIA"); }

void T::DBEditRubroExit(ui::Component*) {
  if (!MainTable || !Nota() || !Editando()) return;
  DBEditRubro->UpdateRecord();
  db::DataSet& item = *MainTable;
  const std::string codigo = Texto(&item, "CODIGO_SITUACAO_TRIBUTARIA");
  // An emptied code clears the description and stops: the observation box, the taxes and the unit
  // value stay as they were.
  if (codigo.empty()) {
    item.FieldByName("DESCRICAO_SITUACAO_TRIBUTARIA").Clear();
    DBText20->Refresh();
    return;
  }
  const db::Value descricao = DataModule_Library->Database1.Handle()->QueryValue(
      "SELECT DESCRICAO FROM TALVO_FIS.SITUACAO_TRIBUTARIA WHERE CODIGO_SITUACAO_TRIBUTARIA = :C", {{"C", codigo}});
  // A code that is not in the table leaves an empty description, and the method goes on with the
  // code as typed.
  item.FieldByName("DESCRICAO_SITUACAO_TRIBUTARIA").SetAsString(descricao.IsNull() ? "" : descricao.AsString());
  DBText20->Refresh();
  ivaSitTribNew = codigo;
  const bool mudou = ivaSitTribNew != ivaSitTribOld;
  // The book observation follows a situation taxed or not.
  if (Situacao() != "F") {
    // The box can be used when the rate input is locked, and the reverse. This is set even when
    // the code has not changed.
    dbCheckImprimeObsLivros->SetEnabled(!DBEditAliquotaIVA->Enabled());
    if (mudou) {
      auto tipo = [](const std::string& c) {
        const db::Value v = DataModule_Library->Database1.Handle()->QueryValue(
            "SELECT CODIGO_TIPO_TRIBUTACAO FROM TALVO_FIS.SITUACAO_TRIBUTARIA WHERE CODIGO_SITUACAO_TRIBUTARIA = :C",
            {{"C", c}});
        return v.IsNull() ? std::string() : v.AsString();
      };
      const std::string antes = ivaSitTribOld.empty() ? std::string() : tipo(ivaSitTribOld), agora = tipo(codigo);
      // The observation box reacts to a crossing of type "1", or to a first code. From "1" to "2",
      // or from no code at all, its click handler runs; from "2" to "1" it is ticked according to
      // the rate input; from "2" to "3" neither branch applies.
      if (ivaSitTribOld.empty() || (antes == "1" && agora != "1")) {
        if (dbCheckImprimeObsLivros->OnClick) dbCheckImprimeObsLivros->OnClick(dbCheckImprimeObsLivros);
      } else if (antes != "1" && agora == "1") {
        dbCheckImprimeObsLivros->SetChecked(!DBEditAliquotaIVA->Enabled());
      }
    }
  } else {
    dbCheckImprimeObsLivros->SetEnabled(false);
  }
  OpcoesTributos o;
  // Base and tax are recomputed for a new code, and also for an unchanged one while DBEditInciso
  // can take the focus. Otherwise the situations are applied with neither option set.
  if (mudou || DBEditInciso->CanFocus()) {
    o.atualiza_base = true;
    o.atualiza_valor_imposto = true;
  }
  AplicaSituacoes(o);
  AtualizaValorUnitario(item);
  for (ui::DBEdit* e : {DBEditBaseIVA, DBEditImpostoIVA, DBEdit10}) e->Refresh();
}

void T::DBEditAliquotaIVAEnter(ui::Component*) { ivaAliqOld = Num(MainTable, "ICMS"); }

void T::DBEditAliquotaIVAExit(ui::Component*) {
  if (!MainTable || !Nota() || !Editando()) return;
  ivaAliqNew = Lido(DBEditAliquotaIVA, MainTable, "ICMS");
  AtualizaValorUnitario(*MainTable);
  OpcoesTributos o;
  // The situations are applied on each exit, but base and tax are asked for when the rate differs
  // from the one kept on entry. Passing through the input without typing does not replace a base
  // set by hand.
  if (ivaAliqNew != ivaAliqOld) {
    o.atualiza_base = true;
    o.atualiza_valor_imposto = true;
  }
  AplicaSituacoes(o);
  for (ui::DBEdit* e : {DBEditBaseIVA, DBEditImpostoIVA, DBEdit10}) e->Refresh();
}

void T::DBEditBaseIVAEnter(ui::Component*) { ivaBaseOld = Num(MainTable, "BASE_CALCULO_ICMS"); }

void T::DBEditBaseIVAExit(ui::Component*) {
  if (!MainTable || !Nota() || !Editando()) return;
  ivaBaseNew = Lido(DBEditBaseIVA, MainTable, "BASE_CALCULO_ICMS");  // emptied counts as 0
  OpcoesTributos o;
  const bool mudou = ivaBaseNew != ivaBaseOld;
  // A typed base recomputes the tax but not the base itself, since atualiza_base is left unset
  // here. Setting it would let the computation overwrite what the user has just entered.
  o.atualiza_valor_imposto = mudou;
  AplicaSituacoes(o);
  // The mark records that the taxation was changed by hand. It is set when the value differs from
  // the one on entry; going back to the earlier base does not clear it here.
  if (mudou) MainTable->FieldByName("TRIBUTACAO_ALTERADA_MANUAL").SetAsFloat(1);
  DBEditImpostoIVA->Refresh();
}

void T::DBEditImpostoIVAEnter(ui::Component*) { ivaValorOld = Num(MainTable, "VALOR_ICMS_NFE"); }

// The tax value is the end of the chain, so nothing is derived from it here: a changed value sets
// the manual mark, and AplicaSituacoes is not called, so the typed value is not recomputed on the
// way out.
void T::DBEditImpostoIVAExit(ui::Component*) {
  if (!MainTable || !Editando()) return;
  ivaValorNew = Lido(DBEditImpostoIVA, MainTable, "VALOR_ICMS_NFE");
  if (ivaValorNew != ivaValorOld) MainTable->FieldByName("TRIBUTACAO_ALTERADA_MANUAL").SetAsFloat(1);
}
