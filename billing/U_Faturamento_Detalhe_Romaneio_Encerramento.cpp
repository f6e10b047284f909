// TF_Faturamento_Detalhe_Romaneio: closing the load list with its seal
// (release for billing) and reopening it while no order is billed.
#include <cmath>
#include <functional>

#include "billing/U_Faturamento.h"
#include "billing/U_Faturamento_Detalhe_Romaneio.h"
#include "foundation/LibraryApplication.h"
#include "foundation/PesquisaGlobalComum.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/db/Connection.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Events.h"
#include "platform/ui/Messages.h"

namespace {

// Null and empty text come out alike, so one empty() test covers both a missing and a blank seal,
// driver or layout.
std::string Texto(const db::Value& v) { return v.IsNull() ? std::string() : v.AsString(); }
// Null reads as 0, so a check such as QUANTIDADE_PESO == 0 refuses a weight that was never entered
// as well as one entered as zero.
double Numero(const db::Value& v) { return v.IsNull() ? 0.0 : v.AsFloat(); }
db::Connection& Sessao() { return DataModule_Library->Database1.Session(); }

// Shows the message and then leaves through ui::Abort, so control does not come back to the
// caller. The checks in btnEncerrarClick rely on this: they have no return after Para, and the
// code below each one may assume that the check passed.
[[noreturn]] void Para(const std::string& texto, ui::MsgDlgType tipo) {
  ui::MessageDlg(texto, tipo, ui::mbOK);
  ui::Abort();
}

const int kTagEncerramento = 99;
// The two captions are also the button's state. btnEncerrarClick compares the caption with kFechar
// to choose between closing and reopening, so a caption set to other text would send the click
// down the reopening path.
const char* const kFechar = "&Fechar Romaneio";
const char* const kReabrir = "&Reabrir Romaneio";

}  // namespace

// Derives the whole screen state from the seal alone: a seal that is not blank after Apara means
// closed. The controls are disabled, the button offers reopening and the freight button goes off.
// The caption set here is read later by btnEncerrarClick.
void TF_Faturamento_Detalhe_Romaneio::AplicaEstadoEncerramento(const std::string& lacre) {
  const bool fechado = !Apara(lacre).empty();
  for (ui::Component* c : std::initializer_list<ui::Component*>{Panel1, TabSheet2, TabFreteAutomatico, TabSheet3,
                                                                TabExpedicaoArmazem, tabRemessaFormacaoLote,
                                                                pnlFreteTopo})
    HabilitaControlesPorTag(c, !fechado, kTagEncerramento);
  btnEncerrar->SetCaption(fechado ? kReabrir : kFechar);
  // Open again in freight mode, the freight button is what the mode and the
  // user's right allow (enabling it outright would let anyone close freight).
  if (fechado)
    b_FecharFrete->SetEnabled(false);
  else if (F_Faturamento && Faturamento().frete)
    HabilitaBotoesFrete();
  else
    b_FecharFrete->SetEnabled(true);
}

// One button serves both directions. Closing confirms, checks seal, carrier, driver, freight and
// items in that order, then stamps the release and saves. Reopening confirms, checks that no order
// is billed, clears the release and the seal, and saves. A failed check leaves through Para before
// the release is stamped.
void TF_Faturamento_Detalhe_Romaneio::btnEncerrarClick(ui::Component*) {
  TF_Faturamento& fat = Faturamento();
  db::Query& r = Romaneio();
  // The item columns follow the button's caption, so this must run after AplicaEstadoEncerramento
  // has set it. Called earlier, it would apply the previous state.
  auto itensEditaveis = [this] {
    const bool edita = btnEncerrar->Caption() == kFechar;
    for (ui::GridColumn* c : {colQuantidade, colPeso, colEmFalta}) c->SetReadOnly(!edita);
  };
  // Whatever ends the click, the controls follow the seal as stored: a refused close
  // keeps the typed seal in the record but leaves the load list open, as it is.
  struct Reaplica {
    std::function<void()> aplica;
    // Runs on every way out after this point: an answer of no, a normal return or an exception.
    // Destructors are noexcept by default, so an exception leaving this one would end the program;
    // hence the catch-all.
    ~Reaplica() {
      try {
        aplica();
      } catch (...) {
        // the failure that brought us here is the one reported
      }
    }
  } reaplica{[this, itensEditaveis] {
    // Reads the seal from the table rather than through Valor, because the record in memory may
    // hold a seal that was typed but not saved.
    const db::Value lacre = Sessao().QueryValue(
        "SELECT NUMERO_LACRE FROM TALVO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :r",
        {{"r", Valor("SEQUENCIAL_ROMANEIO")}});
    AplicaEstadoEncerramento(Texto(lacre));
    itensEditaveis();
  }};
  fat.grava_romaneio = true;

  if (btnEncerrar->Caption() == kFechar) {
    if (ui::MessageDlg("Deseja fechar o Romaneio? ", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
    // Moves the focus off the seal edit so that the text being typed can reach the record before
    // NUMERO_LACRE is read on the next line.
    if (dbeLacre->Focused() && dbeHorarioLacre->CanFocus()) dbeHorarioLacre->SetFocus();
    if (Apara(Texto(Valor("NUMERO_LACRE"))).empty())
      Para("Atenção! É necessário informar o número do lacre!", ui::mtError);
    // A closed or empty parameter query gives an empty layout, which skips the carrier and driver
    // checks below.
    const std::string layout = Q_Parametros.Active() && !Q_Parametros.IsEmpty()
                                   ? Texto(Q_Parametros.FieldByName("LAYOUT_INTEGRACAO").Value())
                                   : std::string();
    // Carrier and driver are demanded only when the layout is "T" and the load list also has a
    // route in POLYLINE_ROTEIRIZADOR. The test reads the text on screen, not the codes behind it.
    if (layout == "T" && !Apara(Texto(Valor("POLYLINE_ROTEIRIZADOR"))).empty()) {
      if (Apara(DBEdit2->Text()).empty())
        Para("Atenção! É Necessário selecionar a Transportadora para a utilização do Monitoramento de Viagens "
             "Trafegus!",
             ui::mtWarning);
      if (Apara(DBEdit8->Text()).empty())
        Para("Atenção! É Necessário selecionar o Motorista para a utilização do Monitoramento de Viagens Trafegus!",
             ui::mtWarning);
    }
    vCodigoModalidadeFrete = static_cast<int>(Numero(Valor("CODIGO_MODALIDADE_FRETE")));
    // Starts from false so that the result of an earlier click cannot linger. With
    // FECHAMENTO_FRETE_FATURAMENTO equal to 1, mode 0 requires the freight closing, mode 3 leaves
    // it to cobrarFreteCliente, and other modes do not require it. A null mode reads as 0 and so
    // requires it.
    fat.frete = false;
    if (fat.Q_Parametros.Active() && !fat.Q_Parametros.IsEmpty() &&
        Numero(fat.Q_Parametros.FieldByName("FECHAMENTO_FRETE_FATURAMENTO").Value()) == 1) {
      if (vCodigoModalidadeFrete == 0)
        fat.frete = true;
      else if (vCodigoModalidadeFrete == 3)
        fat.frete = fat.cobrarFreteCliente(Numero(Valor("SEQUENCIAL_ROMANEIO")));
    }
    // Must come after fat.frete is settled and before the check below, which may abort the click.
    HabilitaBotoesFrete();
    if (fat.frete && Valor("DATA_FECHAMENTO_FRETE").IsNull())
      Para("Atenção! É Necessário fazer o Encerramento do Frete, caso informado o número do lacre!", ui::mtWarning);

    const bool consistePeso = fat.Q_Parametros.Active() && !fat.Q_Parametros.IsEmpty() &&
                              Numero(fat.Q_Parametros.FieldByName("CONSISTE_EXPED_PESO_LIQUIDO").Value()) == 1;
    db::Query& i = Q_Item_Pedido;
    if (i.Active()) {
      // Posts a row still being edited, so that the values just typed are the ones checked and the
      // loop can move through the rows.
      if (i.State() == db::DataSetState::Edit) i.Post();
      for (i.First(); !i.Eof(); i.Next()) {
        auto v = [&i](const char* c) { return Numero(i.FieldByName(c).Value()); };
        const std::string produto =
            Texto(i.FieldByName("CODIGO_PRODUTO").Value()) + " - " + Texto(i.FieldByName("DESCRICAO").Value());
        // A cancelled item is excused from the zero weight and zero quantity checks, as it ships
        // nothing.
        const bool falta = v("CANCELADO") == 1;
        if (v("QUANTIDADE_PESO") == 0 && !falta) Para("Atenção! Informe o Peso para o Produto " + produto, ui::mtError);
        if (v("QUANTIDADE_EXPEDIDO") == 0 && !falta)
          Para("Atenção! Informe a Quantidade para o Produto " + produto, ui::mtError);
        if (consistePeso) {
          if (v("PESO_LIQUIDO") == 0) Para("Atenção! Informe o Peso Líquido para o Produto " + produto, ui::mtError);
          // Expected units are total weight over net weight per unit. With weight 105 and net
          // weight 10 the result is 10.5: 11 units differ by 0.5 and pass, 12 differ by 1.5 and
          // are refused. The zero check above keeps this division valid.
          const double prevista = v("QUANTIDADE_PESO") / v("PESO_LIQUIDO");
          const double informada = v("QUANTIDADE_EXPEDIDO");
          // A difference of exactly one unit is accepted; 1e-9 absorbs floating-point error at
          // that limit. The message rounds the expected quantity up by adding 0.4999 first: 10.1
          // becomes 10.5999 and shows as 11, while an exact 10 stays 10.
          if (std::fabs(informada - prevista) > 1 + 1e-9)
            Para("Atenção! Quantidade x Peso divergente. Pedido: " + Texto(i.FieldByName("NUMERO_PEDIDO").Value()) +
                     ", Produto " + produto + ". Quantidade Prevista " +
                     db::FormatFloat("", std::round(prevista + 0.4999)) + " quantidade informada " +
                     db::FormatFloat("", std::round(informada * 100) / 100),
                 ui::mtError);
        }
        if (falta) {
          // A cancelled item counts as dispatched with quantity 0. Reopening depends on
          // QUANTIDADE_ORIGINAL to bring the quantity back, so that field is left alone here.
          i.Edit();
          i.FieldByName("ROTULO").SetValue(db::Value("CANCELADO"));
          i.FieldByName("EXPEDIDO").SetValue(db::Value(1));
          i.FieldByName("QUANTIDADE").SetValue(db::Value(0));
          i.Post();
        }
      }
    }
    EditaRomaneio();
    // Date and user must be in the record before GravaLiberacao, which reads both back through
    // Valor for its UPDATE.
    r.FieldByName("DATA_LIBERACAO_FATURAMENTO").SetAsDateTime(DataHoraServidor());
    r.FieldByName("USUARIO_LIBERACAO_FATURAMENTO").SetValue(db::Value(UsuarioAtual()));
    GravaLiberacao();
    EditaRomaneio();
    if (i.Active())
      for (i.First(); !i.Eof(); i.Next()) {
        // Marks the items of mode "B" that have a dispatched quantity. Cancelled ones are left out
        // because the first pass has already marked them.
        if (Numero(i.FieldByName("QUANTIDADE_EXPEDIDO").Value()) > 0 &&
            Texto(i.FieldByName("MODO_EMBARQUE").Value()) == "B" && Numero(i.FieldByName("CANCELADO").Value()) == 0) {
          i.Edit();
          i.FieldByName("EXPEDIDO").SetValue(db::Value(1));
          i.Post();
        }
      }
    return;
  }

  if (ui::MessageDlg("Deseja reabrir o romaneio? ", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
  // Counts in the database rather than in the form's datasets, so orders billed from another
  // session are seen too. One billed order is enough to refuse the reopening.
  const int64_t faturados =
      Sessao()
          .QueryValue("SELECT COUNT(*) FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = :r AND DATA_FATURAMENTO IS NOT NULL",
                      {{"r", Valor("SEQUENCIAL_ROMANEIO")}})
          .AsInteger();
  if (faturados > 0) Para("Atenção romaneio já faturado! Não é permitido desfazer o encerramento!", ui::mtError);
  EditaRomaneio();
  // The seal is cleared along with the release because a stored seal is what makes the list
  // closed. The UPDATE in GravaLiberacao does not write NUMERO_LACRE, so that part depends on
  // Grava.
  for (const char* c : {"DATA_LIBERACAO_FATURAMENTO", "USUARIO_LIBERACAO_FATURAMENTO", "NUMERO_LACRE"})
    r.FieldByName(c).SetValue(db::Value());
  db::Query& i = Q_Item_Pedido;
  if (i.Active()) {
    if (i.State() == db::DataSetState::Edit) i.Post();
    for (i.First(); !i.Eof(); i.Next()) {
      i.Edit();
      // Undoes the closing of cancelled items of mode "B": one with original quantity 12, set to 0
      // on closing, gets 12 back and loses its label. For the other items only EXPEDIDO is reset.
      if (Numero(i.FieldByName("CANCELADO").Value()) == 1 && Texto(i.FieldByName("MODO_EMBARQUE").Value()) == "B") {
        i.FieldByName("ROTULO").SetValue(db::Value());
        i.FieldByName("QUANTIDADE").SetValue(i.FieldByName("QUANTIDADE_ORIGINAL").Value());
      }
      i.FieldByName("EXPEDIDO").SetValue(db::Value(0));
      i.Post();
    }
  }
  GravaLiberacao();
  EditaRomaneio();
}

// The load list's save with its release, which the billing screen's own
// update does not write: one transaction for both.
void TF_Faturamento_Detalhe_Romaneio::GravaLiberacao() {
  db::Database& base = DataModule_Library->Database1;
  // Joins a transaction that is already open instead of starting a second one.
  if (!base.InTransaction()) base.StartTransaction();
  try {
    Sessao().ExecuteWith(
        "UPDATE /*PRG# 4407*/ TALVO_VEN.ROMANEIO SET DATA_LIBERACAO_FATURAMENTO = :data,"
        " USUARIO_LIBERACAO_FATURAMENTO = :usuario WHERE SEQUENCIAL_ROMANEIO = :romaneio",
        {{"data", Valor("DATA_LIBERACAO_FATURAMENTO")},
         {"usuario", Valor("USUARIO_LIBERACAO_FATURAMENTO")},
         {"romaneio", Valor("SEQUENCIAL_ROMANEIO")}});
  } catch (...) {
    // A failed UPDATE rolls back the whole transaction, including work done in it before this
    // call, and the error goes on to the caller.
    if (base.InTransaction()) base.Rollback();
    throw;
  }
  Grava();  // commits the release with the row, or rolls both back
}
