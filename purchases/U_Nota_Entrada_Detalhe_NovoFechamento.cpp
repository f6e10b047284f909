// Closing and reopening a purchase invoice ("&Fechar Nota" / "&Reabrir Nota"): the checks that
// refuse it, the closing verdict from the database's validation, the save button that closes an
// open invoice, and the unattended close of the XML import. The command's writes (return lots,
// receptions, the titles' item notes, the validation and tax generation) and its save are one
// transaction: a refusal or a failed save leaves the stored invoice as it was, and the
// recipient's confirmation event is sent to the tax authority only once the save committed.
#include <QString>

#include <stdexcept>
#include <string>

#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Events.h"
#include "platform/ui/Messages.h"
#include "purchases/U_Consulta_Divergencia_Detalhe_Novo.h"
#include "purchases/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchases/U_Nota_Entrada_Novo.h"

namespace {

// Statements prepared here run on the handle of the same Database1 whose transaction the commands
// below open, so a rollback takes their writes back too.
db::Connection& Base() { return *DataModule_Library->Database1.Handle(); }
// A null number reads as 0, so an unset flag or limit counts as switched off in the tests below.
double Num(const db::Value& v) { return v.IsNull() ? 0 : v.AsFloat(); }
double Num(const db::Field& f) { return f.IsNull() ? 0 : f.AsFloat(); }
std::string Texto(const db::Field& f) { return f.IsNull() ? std::string() : f.AsString(); }
std::string Texto(const db::Value& v) { return v.IsNull() ? std::string() : v.AsString(); }
std::string Maiusculas(const std::string& s) { return QString::fromStdString(s).toUpper().toStdString(); }
// Tests the first character of letra against a set of letters: "D" is found in "DV", while an
// empty text, such as a null situation gives, matches no set.
bool Uma(const std::string& letra, const char* letras) {
  return !letra.empty() && std::string(letras).find(letra[0]) != std::string::npos;
}
std::string Inteiro(double v) { return db::FormatFloat("0", v); }

// Shows the message and leaves through Abort. Callers rely on it not returning: inside their try
// blocks the catch then rolls back and passes the refusal on.
[[noreturn]] void Recusa(const std::string& texto, ui::MsgDlgType tipo) {
  ui::MessageDlg(texto, tipo, ui::mbOK);
  ui::Abort();
}

// The return lots of the invoice's occurrence reports whose order has an outgoing invoice.
const char* const kLotesDevolucao =
    "SELECT /*PRG #1754*/ L.ID_LOTE_DEVOLUCAO FROM TALVO_VEN.LOTE_DEVOLUCAO L"
    "  JOIN TALVO_VEN.BOLETIM_OCORRENCIA_DEV B ON B.ID_BOLETIM_OCORRENCIA_DEV = L.ID_BOLETIM_OCORRENCIA_DEV"
    " WHERE B.SEQUENCIAL_NOTA_ENTRADA = :N"
    "   AND EXISTS (SELECT 1 FROM TALVO_MAT.NOTA_SAIDA S WHERE S.SEQUENCIAL_PEDIDO = B.SEQUENCIAL_PEDIDO)"
    " ORDER BY L.ID_LOTE_DEVOLUCAO";

// Lists the lots under key 80 and stamps (or clears) the end of their process.
void MarcaLotes(const db::Value& chave, bool fim) {
  // The ids are collected first because both updates find their lots through CLAUSULA_IN, not
  // through the query itself. With fim true the lots get the server's date and user, with false
  // both columns go back to null.
  std::vector<TVariant> lotes;
  auto st = Base().Prepare(kLotesDevolucao);
  st.BindAll({{"N", chave}});
  while (st.Step()) lotes.push_back(TVariant::Int(st.Column(0).AsInteger()));
  // Without lots the rows under key 80 are left untouched and no update runs.
  if (lotes.empty()) return;
  // Rows left under key 80 by an earlier call must go first, or the update would also stamp those
  // lots.
  LimpaClausulaIn(80);
  InsereClausulaIn(80, lotes);
  Base().Execute(fim ? "BEGIN UPDATE TALVO_VEN.LOTE_DEVOLUCAO SET DATA_FIM_PROCESSO = SYSDATE,"
                       " USUARIO_FIM_PROCESSO = USER WHERE ID_LOTE_DEVOLUCAO IN"
                       " (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 80); END;"
                     : "BEGIN UPDATE TALVO_VEN.LOTE_DEVOLUCAO SET DATA_FIM_PROCESSO = NULL,"
                       " USUARIO_FIM_PROCESSO = NULL WHERE ID_LOTE_DEVOLUCAO IN"
                       " (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 80); END;");
}

// One of the title-observation routines between the replication-mode switches.
void ObservacaoTitulos(const char* rotina, const db::Value& chave) {
  // The routine's name cannot be a bind variable, so it is joined into the block's text; both
  // callers pass a literal. The invoice key is bound.
  db::Params p{{"sequencial_nota", chave}};
  Base().Execute(std::string("BEGIN TALVO.PKG_RPL.ENABLE_REPLICATION_MODE; ") + rotina +
                     "(:sequencial_nota); TALVO.PKG_RPL.DISABLE_REPLICATION_MODE; END;",
                 p);
}

}  // namespace

// Wires the closing controls and prepares the financial parameters query, which stays closed until
// a reopening sets its company and opens it.
void TF_Nota_Entrada_Detalhe_Novo::CriaFechamento() {
  b_conferir_nota->OnClick = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Novo::b_conferir_notaClick);
  FecharNota1 = new ui::MenuItem(this, "FecharNota1");
  FecharNota1->SetCaption("Fechar Nota");
  // The menu item goes through the button, so it obeys the button's enabled state and the command
  // has a single entry point.
  FecharNota1->OnClick = [this](ui::Component*) {
    if (b_conferir_nota->Enabled()) b_conferir_nota->Click();
  };
  PopupMenu1->Add(FecharNota1);
  // The save button and its menu item both go to B_GravaClickDetalhe, which gives the verdict
  // first and then calls the inherited B_GravaClick itself.
  B_Grava->OnClick = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Novo::B_GravaClickDetalhe);
  Grava1->OnClick = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Novo::B_GravaClickDetalhe);
  Q_ParametrosFinanceiro.SetDatabase(&DataModule_Library->Database1);
  Q_ParametrosFinanceiro.Name = "Q_ParametrosFinanceiro";
  // NVL turns unset flags into 0; a company without a row gives an empty result, which
  // VerificaTitulosAprovados also reads as 0.
  Q_ParametrosFinanceiro.SQL().SetText(
      "SELECT /*PRG #1754*/ NVL(F.APROVA_TITULO_FECHAMENTO_NOTA, 0) APROVA_TITULO_FECHAMENTO_NOTA,"
      "       NVL(F.PERMITE_APROVACAO_CRIADOR, 0) PERMITE_APROVACAO_CRIADOR"
      "  FROM TALVO_FIN.PARAMETROS F WHERE F.CODIGO_EMPRESA = :codigo_empresa");
  // The form is held in a global and created only when there is none yet; Verifica_Divergencia
  // shows it for the verdicts D and V.
  if (!F_Consulta_Divergencia_Detalhe_Novo)
    F_Consulta_Divergencia_Detalhe_Novo = ui::Form::Create<TF_Consulta_Divergencia_Detalhe_Novo>(this);
}

// The key used by the checks, the validation and the writes. The unattended import takes it from
// SequenceNotaEntradaImportacao instead of the current record; without a table it is 0.
double TF_Nota_Entrada_Detalhe_Novo::ChaveFechamento() const {
  if (ImportacaoAutomatica) return SequenceNotaEntradaImportacao;
  return MainTable ? Num(MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA")) : 0;
}

// Runs in a fixed order: refusals that need no rollback, the save of pending typing, the command's
// writes in a transaction, the save of the new situation, then the confirmation event and the
// refresh of the screen. An exception in the writes or the save leaves before the event is sent.
void TF_Nota_Entrada_Detalhe_Novo::b_conferir_notaClick(ui::Component*) {
  if (!MainTable) return;
  db::DataSet& n = *MainTable;
  db::Database& banco = DataModule_Library->Database1;
  // The caption decides the direction: with any text other than "&Fechar Nota" the command
  // reopens. Changing the caption elsewhere, even its accelerator mark, changes what this click
  // does.
  const bool fechar = b_conferir_nota->Caption() == "&Fechar Nota";
  // Both start as "N". Reopening sets "D" and "S"; closing sets "I", and Verifica_Divergencia sets
  // EnviaWebHooks to "S" only for the verdict F, so a close with divergences or warnings keeps
  // "N".
  Tipo_Operacao = "N";
  EnviaWebHooks = Tipo_Operacao;
  const db::Value chave(ChaveFechamento());

  // The tax authority's situation of the key: asked before anything is written; the confirmation
  // event of a key without one waits for the committed save.
  const std::string chaveAcesso = Texto(n.FieldByName("CHAVE_ACESSO_NFE"));
  bool manifesta = false;
  // The query needs the setting at 1, the species NFE in upper or lower case and a filled access
  // key. Reopening skips it, and manifesta then stays false.
  if (fechar && Num(LeConfiguracao("valida_situacao_ne_fechamento")) == 1 &&
      Maiusculas(Texto(n.FieldByName("ESPECIE"))) == "NFE" && !chaveAcesso.empty()) {
    // vv_retorno must stay the first parameter, because the function's answer is read back by
    // position with p.at(0).
    db::Params p{{"vv_retorno", db::Value()},
                 {"pn_cod_empresa", Inteiro(Num(n.FieldByName("CODIGO_EMPRESA")))},
                 {"pv_tipo_consulta", Maiusculas(Texto(n.FieldByName("ESPECIE")))},
                 {"pv_chave", chaveAcesso}};
    Base().Execute(
        "BEGIN /*PRG #1754*/ :vv_retorno := TALVO_FIS.PKG_MDE.FN_SITUACAO_CHAVE(:pn_cod_empresa, :pv_tipo_consulta,"
        " :pv_chave); END;",
        p);
    const std::string retorno = Texto(p.at(0).value);
    if (retorno.find("AUTORIZADA") == std::string::npos) {
      // The text after the last bar goes into the message: "X|CANCELADA" shows "CANCELADA", and an
      // answer without a bar shows an empty situation.
      const size_t barra = retorno.rfind('|');
      const std::string situacao = barra == std::string::npos ? std::string() : retorno.substr(barra + 1);
      const std::string texto = "Nota de Entrada " + Texto(n.FieldByName("NOTA_ENTRADA")) + ", Chave de Acesso " +
                                chaveAcesso + " não pode ser fechada, pois encontra-se com a situação na sefaz de: " +
                                situacao + "!";
      // The unattended import gets the text as an exception, since no one is there to answer a
      // dialog.
      if (ImportacaoAutomatica) throw std::runtime_error(texto);
      Recusa(texto, ui::mtError);
    }
    // True when the history holds no event '1' for this key, so a key already confirmed is not
    // sent again.
    manifesta = Base()
                    .QueryValue("SELECT 1 FROM TALVO_NFE.HISTORICO_MANIFESTO WHERE CHAVE_ACESSO = :k AND EVENTO = '1'",
                                {{"k", chaveAcesso}})
                    .IsNull();
  }

  // The physical receipt of a return whose reason is a weight loss.
  if (fechar && GroupBox6->Visible()) {
    // Only the first occurrence report by id is judged. With no report both flags stay 0, and the
    // check below passes because it needs quebra at 1.
    auto st = Base().Prepare(
        "SELECT /*PRG #1754*/ NVL(B.GERA_RECEPCAO_FISICA, 0), NVL(M.QUEBRA_PESO, 0)"
        "  FROM TALVO_VEN.BOLETIM_OCORRENCIA_DEV B"
        "  LEFT JOIN TALVO_VEN.MOTIVO_DEVOLUCAO_VENDA M ON M.CODIGO_MOTIVO_DEVOLUCAO_VENDA = B.CODIGO_MOTIVO_DEVOLUCAO_VENDA"
        " WHERE B.SEQUENCIAL_NOTA_ENTRADA = :N ORDER BY B.ID_BOLETIM_OCORRENCIA_DEV");
    st.BindAll({{"N", chave}});
    double gera = 0, quebra = 0;
    if (st.Step()) {
      gera = Num(st.Column(0));
      quebra = Num(st.Column(1));
    }
    const double limite = Num(Base().QueryValue(
        "SELECT LIMITE_QUEBRA_PESO FROM TALVO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :E",
        {{"E", n.FieldByName("CODIGO_EMPRESA").Value()}}));
    // Refuses when no physical reception is generated, the reason is a weight loss, the company's
    // limit is above 0 and some row differs by at least 1. A largest difference of 0.9 passes, 1
    // does not. The conditions run left to right, so the divergence function is called only when
    // the cheaper ones hold.
    if (gera == 0 && quebra == 1 && limite > 0 &&
        !Base()
             .QueryValue("SELECT 1 FROM TABLE(TALVO_MAT.PKG_NOTA_ENTRADA.PPL_DIVERGENCIA_NOTA(:N)) T"
                         " WHERE T.DIFERENCA_AJUSTE_MANUAL >= 1",
                         {{"N", chave}})
             .IsNull()) {
      // The import notes the divergence in encontrouDivergencia and goes on; the clerk is stopped
      // here, before anything has been written.
      if (ImportacaoAutomatica)
        encontrouDivergencia = true;
      else
        Recusa("Existe divergência, por favor verificar na aba conferência, detalhes da recepção física (Diferença)!",
               ui::mtError);
    }
  }
  if (!n.FieldByName("IMPORTACAO_VELMORRA_API").IsNull())
    Recusa("Esse Documento foi importado pela API Contábil e não pode ser Reaberto! Para manutenção utilizar o "
           "cadastro de Manutenção Nota Entrada! ",
           ui::mtError);
  VerificaRegraFinanceira();
  if (n.FieldByName("DATA_EMISSAO").IsNull() && !ImportacaoAutomatica)
    Recusa("Data de Emissão deve ser preenchida! ", ui::mtError);
  // The clerk's typing is stored first, with the header's checks, as a save of its own.
  if (n.State() == db::DataSetState::Edit || n.State() == db::DataSetState::Insert) {
    // Grava takes the record out of editing, so Edit puts it back for the field changes that
    // follow. When no caller holds a transaction, this save comes before the command's own and a
    // later refusal does not undo it.
    Grava();
    n.Edit();
  }

  // When a transaction is already open, as when B_GravaClickDetalhe clicks this button, the
  // command joins it and neither starts nor rolls back. Undoing the work is then left to whoever
  // opened it.
  const bool propria = !banco.InTransaction();
  if (propria) banco.StartTransaction();
  // What the command writes is undone as a whole when it is refused (the caller's work stays).
  auto desfaz = [&](db::Connection::StatementScope& escopo) {
    (void)escopo;
    if (propria && banco.InTransaction()) banco.Rollback();
  };
  // The five fields a close or reopening changes, kept so that a failed save can put them back on
  // the form.
  struct Mantido {
    db::Value situacao, descricao, usuario, data, justificativa;
  } mantido;
  {
    db::Connection::StatementScope escopo(banco.Session());
    try {
      // Runs inside the transaction and in both directions, before the validation, so a later
      // refusal takes its writes back with the rest.
      if (Num(n.FieldByName("IMPORTADA")) == 1) b_gera_tributacaoClick(this);
      if (!fechar && Texto(n.FieldByName("ORIGEM")) == "A")
        Recusa("Essa Nota de Entrada foi gerada automaticamente pelo sistema e não poderá ser reaberta. Por favor "
               "Verifique.",
               ui::mtWarning);
      // The outgoing return invoice the purchase invoice is linked to (the first counts).
      auto dv = Base().Prepare(
          "SELECT /*PRG #1754*/ NF.SITUACAO SITUACAO_DEVOLUCAO FROM TALVO_MAT.ENTRADA_NOTA_DEVOLUCAO E"
          "  JOIN TALVO_MAT.NOTA_DEVOLUCAO D ON D.ID_NOTA_DEVOLUCAO = E.ID_NOTA_DEVOLUCAO"
          "  JOIN TALVO_MAT.NOTA_SAIDA S ON S.SEQUENCIAL_NOTA_SAIDA = D.SEQUENCIAL_NOTA_SAIDA"
          "  JOIN TALVO_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = S.ID_NOTA_FISCAL"
          " WHERE E.SEQUENCIAL_NOTA_ENTRADA = :N ORDER BY E.ID_ENTRADA_NOTA_DEVOLUCAO");
      dv.BindAll({{"N", chave}});
      // A linked return invoice in a situation other than C blocks the reopening of an invoice in
      // F. With C, IMPORTADA goes to 0, and Verifica_Divergencia then skips its average cost step
      // on this close.
      if (dv.Step()) {
        const std::string situacaoDevolucao = Texto(dv.Column(0));
        if (situacaoDevolucao != "C" && Texto(n.FieldByName("SITUACAO")) == "F")
          Recusa("Atenção! Não é possivel reabrir a Nota, pois a mesma esta vinculada a uma Nota de Devolução. \r\n"
                 "Por favor, verifique!",
                 ui::mtError);
        if (situacaoDevolucao == "C") n.FieldByName("IMPORTADA").SetAsInteger(0);
      }
      // Runs in both directions; a reopening clears the same lots again further down.
      MarcaLotes(chave, true);
      // Copied before either branch changes them. The save below is reached only after this line,
      // since an earlier exception leaves the command.
      mantido = {n.FieldByName("SITUACAO").Value(), n.FieldByName("DESCRICAO_SITUACAO").Value(),
                 n.FieldByName("USUARIO_BAIXA_DIVERGENCIA").Value(), n.FieldByName("DATA_BAIXA_DIVERGENCIA").Value(),
                 n.FieldByName("JUSTIFICATIVA_BAIXA_DIVERGEN").Value()};
      if (!fechar) {
        // Both checks show their own message and return true, so a bare Abort is enough; the catch
        // below rolls back.
        if (VerificaInventarioFinalizado("Reabrir")) ui::Abort();
        if (VerificaApuracaoFechada(chave.AsFloat())) ui::Abort();
        // Takes away the item notes that Verifica_Divergencia writes into the titles on a close.
        ObservacaoTitulos("TALVO_FIN.PKG_TITULO_PAGAR.APAGAR_ITENS_OBS_TITULO", chave);
        MarcaLotes(chave, false);
        db::Params r{{"numero", n.FieldByName("NOTA_ENTRADA").Value()}, {"serie", n.FieldByName("SERIE").Value()}};
        Base().Execute(
            "BEGIN UPDATE TALVO_VEN.RECEPCAO_PRODUTO SET DATA_FIM_PROCESSO = NULL, USUARIO_FIM_PROCESSO = NULL"
            " WHERE NUMERO_NOTA_ENTRADA = :numero AND SERIE = :serie; TALVO.PKG_RPL.DISABLE_REPLICATION_MODE; END;",
            r);
        // Closed before the company is set, so that Open reads this invoice's company and not the
        // one of an earlier reopening. It must come before VerificaTitulosAprovados, which reads
        // its flags from here.
        Q_ParametrosFinanceiro.Close();
        Q_ParametrosFinanceiro.ParamByName("codigo_empresa").SetValue(n.FieldByName("CODIGO_EMPRESA").Value());
        Q_ParametrosFinanceiro.Open();
        // Approved titles block the reopening only with the setting at 1 and an invoice whose
        // origin is M, D or R.
        if (Num(LeConfiguracao("aprovacao_pagamento")) == 1 && Uma(Texto(n.FieldByName("ORIGEM")), "MDR"))
          VerificaTitulosAprovados();
        if (n.State() != db::DataSetState::Edit && n.State() != db::DataSetState::Insert) n.Edit();
        n.FieldByName("SITUACAO").SetAsString("A");
        n.FieldByName("DESCRICAO_SITUACAO").SetAsString("Aberta");
        // With DATA_BAIXA_DIVERGENCIA null again, the save button can once more run the close
        // command for an invoice with divergences or warnings.
        for (const char* c : {"USUARIO_BAIXA_DIVERGENCIA", "DATA_BAIXA_DIVERGENCIA", "JUSTIFICATIVA_BAIXA_DIVERGEN"})
          n.FieldByName(c).Clear();
        Tipo_Operacao = "D";
        EnviaWebHooks = "S";
      } else {
        // Asked before the validation, so an invoice held back by an inventory never gets a
        // verdict.
        if (VerificaInventarioFinalizado("Fechar")) ui::Abort();
        Verifica_Divergencia();
        Tipo_Operacao = "I";
      }
    } catch (...) {
      // A refusal by Abort and a database error both come through here, and rethrowing keeps the
      // code below from saving.
      desfaz(escopo);
      throw;
    }
    escopo.Release();
  }

  // The save commits the command's writes with the invoice; a failure takes them all back and
  // stores the invoice again as it was.
  try {
    Grava();
    n.Edit();
  } catch (...) {
    // The rollback comes before the second save, which would otherwise store the command's writes
    // along with the restored fields. In a caller's transaction nothing is rolled back here.
    if (propria && banco.InTransaction()) banco.Rollback();
    // The failed save may have left the record out of editing, and the fields can be set back only
    // in Edit or Insert.
    if (n.State() != db::DataSetState::Edit && n.State() != db::DataSetState::Insert) n.Edit();
    if (!mantido.situacao.IsNull()) {
      n.FieldByName("SITUACAO").SetValue(mantido.situacao);
      n.FieldByName("DESCRICAO_SITUACAO").SetValue(mantido.descricao);
      n.FieldByName("USUARIO_BAIXA_DIVERGENCIA").SetValue(mantido.usuario);
      n.FieldByName("DATA_BAIXA_DIVERGENCIA").SetValue(mantido.data);
      n.FieldByName("JUSTIFICATIVA_BAIXA_DIVERGEN").SetValue(mantido.justificativa);
    }
    // Set before the second save, which only restores the old situation, so that it does not carry
    // the "S" of the failed command.
    EnviaWebHooks = "N";
    try {
      Grava();
      n.Edit();
    } catch (...) {
      // The first failure is the one the clerk is told about.
    }
    // The inner handler has ended, so this rethrows the first failure, whether or not the
    // restoring save worked.
    throw;
  }

  // Committed: now the key's confirmation event may go to the tax authority.
  if (manifesta) {
    db::Params p{{"pv_manifesto_tipo", "1"},
                 {"pv_tipo_consulta", Maiusculas(Texto(n.FieldByName("ESPECIE")))},
                 {"pv_chave", chaveAcesso},
                 {"pv_codigo_empresa", Inteiro(Num(n.FieldByName("CODIGO_EMPRESA")))},
                 {"pv_justificativa", db::Value()}};
    // The clerk's command commits the event in its own block, because the save has already ended
    // the transaction. The import's block leaves the commit out.
    Base().Execute(
        std::string("BEGIN /*PRG #1754*/ TALVO_FIS.PKG_MDE.MANIFESTO_MDE_INDIVIDUAL(:pv_manifesto_tipo,"
                    " :pv_tipo_consulta, :pv_chave, :pv_codigo_empresa, :pv_justificativa);") +
            (ImportacaoAutomatica ? " END;" : " COMMIT; END;"),
        p);
  }

  // The physical receipt as the closing left it.
  AbreRecepcaoFisica();
  const std::string situacao = Texto(n.FieldByName("SITUACAO"));
  // The screen is open for situations outside F, C, R and O, such as A, D and V.
  ativaDesativaTela(!Uma(situacao, "FCRO"));
  // The header is locked for a closed invoice, but its button stays there to reopen it.
  b_conferir_nota->SetEnabled(!Uma(situacao, "CR"));
  // The order of the tests matters: the main form may not exist, and the field is read only from
  // an active query with a row.
  if (F_Nota_Entrada_Novo && F_Nota_Entrada_Novo->Q_NotaEntradaParametro.Active() &&
      !F_Nota_Entrada_Novo->Q_NotaEntradaParametro.IsEmpty() &&
      Num(F_Nota_Entrada_Novo->Q_NotaEntradaParametro.FieldByName("UTILIZA_CONSOLE_DIVERGENCIA")) == 1)
    ConsoleDivergencia();
  if (!Uma(situacao, "FCRO")) habilitaDesabilitaCampos();
  // The titles are reloaded only when the cost tab is showing.
  if (PageControl1->ActivePage() == TabSheetCusto) {
    AbreTitulosPagar();
    AbreTitulosCompensados();
    controlaBotoesTitulosPagar();
  }
  // Divergences or warnings left by the close may be cleared at once.
  b_baixar->SetEnabled(Uma(situacao, "DV"));
  ExibeConsultaSefaz();
  AplicaTransporteCategoria();
}

// Gives the closing verdict and leaves it in the record's fields without saving; the caller's save
// stores it. The totals go to the table first, then the validation runs, and its divergences are
// counted last.
void TF_Nota_Entrada_Detalhe_Novo::Verifica_Divergencia() {
  if (!MainTable) return;
  db::DataSet& n = *MainTable;
  const db::Value chave(ChaveFechamento());
  // The validation compares the stored header with its items: it judges the totals the form holds,
  // which the save that follows stores anyway (both in the save's transaction).
  if (!ImportacaoAutomatica && n.State() == db::DataSetState::Edit) {
    db::Params t{{"N", chave}};
    std::string sets;
    // Column and bind share a name, giving "TOTAL_PRODUTOS = :TOTAL_PRODUTOS, VALOR_SERVICO =
    // :VALOR_SERVICO" and so on. The names come from this fixed list and the values are bound, so
    // a new total needs only its name here.
    for (const char* c : {"TOTAL_PRODUTOS", "VALOR_SERVICO", "DESCONTOS", "DESPESAS_ACESSORIAS", "FRETE", "VALOR_IPI",
                          "SUBSTITUICAO_ICMS", "VALOR_TOTAL"}) {
      sets += std::string(sets.empty() ? "" : ", ") + c + " = :" + c;
      t.push_back({c, n.FieldByName(c).Value()});
    }
    Base().Execute("UPDATE TALVO_MAT.NOTA_ENTRADA SET " + sets + " WHERE SEQUENCIAL_NOTA_ENTRADA = :N", t);
  }
  db::Params p{{"SEQUENCIAL_NOTA", chave}};
  Base().Execute("BEGIN /*PRG #1754*/ TALVO_MAT.PKG_NOTA_ENTRADA.VALIDAR_NOTA(:SEQUENCIAL_NOTA); END;", p);
  ObservacaoTitulos("TALVO_FIN.PKG_TITULO_PAGAR.CONCATENA_ITENS_OBS_TITULO", chave);
  // Type O counts as mandatory and type A as a warning. Rows in situation R are left out, while a
  // null situation reads as P and counts. With two O rows, one of them R, and one A row, the
  // result is 1 and 1, and the verdict is D.
  auto st = Base().Prepare(
      "SELECT /*PRG #1754*/ NVL(SUM(CASE WHEN D.TIPO = 'O' THEN 1 ELSE 0 END), 0),"
      "       NVL(SUM(CASE WHEN D.TIPO = 'A' THEN 1 ELSE 0 END), 0)"
      "  FROM TALVO_MAT.NOTA_ENTRADA_DIVERGENCIA D"
      " WHERE D.SEQUENCIAL_NOTA_ENTRADA = :N AND NVL(D.SITUACAO, 'P') <> 'R'");
  st.BindAll({{"N", chave}});
  // An aggregate without GROUP BY returns one row even when nothing matches, and NVL makes its
  // sums 0, so the columns can be read without testing Step.
  st.Step();
  const double obrigatorias = Num(st.Column(0));
  bool advertencias = Num(st.Column(1)) > 0;
  if (Num(n.FieldByName("IMPORTADA")) == 1) {
    // An imported invoice whose items' average cost cannot be worked out closes with warnings.
    try {
      atualizaDadosCustoMedioUnitario();
    } catch (const std::exception&) {
      advertencias = true;
    }
  }
  if (n.State() != db::DataSetState::Edit && n.State() != db::DataSetState::Insert) n.Edit();
  // One mandatory divergence outweighs any number of warnings. F needs zero of both and an average
  // cost step that did not fail.
  if (obrigatorias > 0) {
    n.FieldByName("SITUACAO").SetAsString("D");
    n.FieldByName("DESCRICAO_SITUACAO").SetAsString("DIVERGÊNCIAS");
  } else if (advertencias) {
    n.FieldByName("SITUACAO").SetAsString("V");
    n.FieldByName("DESCRICAO_SITUACAO").SetAsString("ADVERTÊNCIAS");
  } else {
    n.FieldByName("SITUACAO").SetAsString("F");
    n.FieldByName("DESCRICAO_SITUACAO").SetAsString("FECHADA");
    EnviaWebHooks = "S";
  }
  // The import only raises its flag. On the form the dialog is modal, so the caller's save waits
  // until the clerk closes it.
  if (Uma(Texto(n.FieldByName("SITUACAO")), "DV")) {
    if (ImportacaoAutomatica) {
      encontrouDivergencia = true;
    } else if (F_Consulta_Divergencia_Detalhe_Novo) {
      F_Consulta_Divergencia_Detalhe_Novo->Abre(chave);
      F_Consulta_Divergencia_Detalhe_Novo->ShowModal();
    }
  }
}

// Returns true, after telling the clerk, when a finished inventory of the invoice's products
// stands in the way. An acao other than "Fechar" or "Reabrir" returns false and blocks nothing;
// the same word goes into the message.
bool TF_Nota_Entrada_Detalhe_Novo::VerificaInventarioFinalizado(const std::string& acao) {
  if (!MainTable || (acao != "Fechar" && acao != "Reabrir")) return false;
  // Reopening is stricter on the day itself. With the base date in use and set to the 10th at
  // midnight, an invoice entered on the 10th may close (10 < 10 fails) but not reopen (10 <= 10
  // holds). Without it, a count ended on the 10th at 15:00 blocks reopening an invoice entered and
  // created that day at 14:00, but not one created at 16:00.
  const std::string data =
      acao == "Fechar"
          ? "(NVL(PP.UTILIZA_DATA_BASE_INVENTARIO, 0) = 1 AND N.DATA_ENTRADA < TRUNC(INV.DATA_BASE_ESTOQUE))"
            " OR (NVL(PP.UTILIZA_DATA_BASE_INVENTARIO, 0) = 0 AND N.DATA_ENTRADA < TRUNC(INV.DATA_FIM_CONTAGEM))"
          : "(NVL(PP.UTILIZA_DATA_BASE_INVENTARIO, 0) = 1 AND N.DATA_ENTRADA <= INV.DATA_BASE_ESTOQUE)"
            " OR (NVL(PP.UTILIZA_DATA_BASE_INVENTARIO, 0) = 0 AND (N.DATA_ENTRADA < TRUNC(INV.DATA_FIM_CONTAGEM)"
            "     OR (N.DATA_ENTRADA = TRUNC(N.DATA_CRIACAO) AND N.DATA_CRIACAO <= INV.DATA_FIM_CONTAGEM)))";
  // MIN yields one row, null when no inventory matches and otherwise the lowest id for the
  // message. Invoice, inventory and warehouse must share the company. A company without a
  // parameters row reads the flag as 0 and is judged by the end of the count.
  const db::Value inventario = Base().QueryValue(
      "SELECT /*PRG #1754*/ MIN(INV.ID_INVENTARIO) FROM TALVO_MAT.NOTA_ENTRADA N"
      "  JOIN TALVO_MAT.CATEGORIA_NOTA_ENTRADA CT ON CT.SEQUENCIAL_CATEGORIA_ENTRADA = N.SEQUENCIAL_CATEGORIA_ENTRADA"
      "  JOIN TALVO_MAT.ITEM_ENTRADA I ON I.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA"
      "  JOIN TALVO_MAT.MATERIAL M ON M.CODIGO_MATERIAL = I.CODIGO_MATERIAL"
      "  JOIN TALVO_VEN.PRODUTO P ON P.CODIGO_MATERIAL = M.CODIGO_MATERIAL"
      "  JOIN TALVO_PCP.INVENTARIO_PRODUTO IP ON IP.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO"
      "  JOIN TALVO_PCP.INVENTARIO INV ON INV.ID_INVENTARIO = IP.ID_INVENTARIO"
      "  JOIN TALVO_MAT.ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = IP.CODIGO_ALMOXARIFADO"
      "  LEFT JOIN TALVO_PCP.PARAMETROS PP ON PP.CODIGO_EMPRESA = N.CODIGO_EMPRESA"
      " WHERE N.SEQUENCIAL_NOTA_ENTRADA = :N AND INV.SITUACAO = 2 AND A.CODIGO_EMPRESA = N.CODIGO_EMPRESA"
      "   AND INV.CODIGO_EMPRESA = N.CODIGO_EMPRESA AND CT.ATUALIZA_ESTOQUE_ENTRADA = 'N'"
      "   AND (" + data + ")",
      {{"N", db::Value(ChaveFechamento())}});
  if (inventario.IsNull()) return false;
  ui::MessageDlg("Atenção! Não é possível " + acao + " a Nota pois existe o Inventário " + Inteiro(Num(inventario)) +
                     " finalizado com data posterior a data de Entrada da Nota.",
                 ui::mtError, ui::mbOK);
  return true;
}

// Counts the invoice's items whose entry date falls in a closed period, once for ICMS/IPI and once
// for PIS/COFINS. A period is closed when DATA_FECHAMENTO is filled, and BETWEEN includes its
// first and last day. Only the reopening asks this.
bool TF_Nota_Entrada_Detalhe_Novo::VerificaApuracaoFechada(double sequencialNotaEntrada) {
  auto st = Base().Prepare(
      "SELECT /*PRG #1754*/"
      " (SELECT COUNT(*) FROM TALVO_FIS.V_NOTA_ENTRADA_ICMS V"
      "    JOIN TALVO_MAT.ITEM_ENTRADA I ON I.SEQUENCIAL_ITEM_ENTRADA = V.ID_ITEM_NOTA"
      "   WHERE V.SEQUENCIAL_NOTA_ENTRADA = :N AND EXISTS (SELECT 1 FROM TALVO_FIS.APURACAO_ICMS A"
      "     WHERE A.CODIGO_EMPRESA = V.CODIGO_EMPRESA AND A.DATA_FECHAMENTO IS NOT NULL"
      "       AND V.DATA_ENTRADA BETWEEN A.DATA_INICIAL AND A.DATA_FINAL)) APURACAO_ICMS_IPI,"
      " (SELECT COUNT(*) FROM TALVO_FIS.V_NOTA_ENTRADA_PIS_COFINS V"
      "    JOIN TALVO_MAT.ITEM_ENTRADA I ON I.SEQUENCIAL_ITEM_ENTRADA = V.ID_ITEM_NOTA"
      "   WHERE V.SEQUENCIAL_NOTA_ENTRADA = :N AND EXISTS (SELECT 1 FROM TALVO_FIS.APURACAO_PIS_COFINS A"
      "     WHERE A.CODIGO_EMPRESA = V.CODIGO_EMPRESA AND A.DATA_FECHAMENTO IS NOT NULL"
      "       AND V.DATA_ENTRADA BETWEEN A.DATA_INICIAL AND A.DATA_FINAL)) APURACAO_PIS_COFINS"
      " FROM DUAL");
  st.BindAll({{"N", sequencialNotaEntrada}});
  st.Step();
  const bool icms = Num(st.Column(0)) > 0, pis = Num(st.Column(1)) > 0;
  if (!icms && !pis) return false;
  // The text names the assessment that is closed, or both, so the clerk knows what to reopen
  // first.
  ui::MessageDlg(icms && pis ? "Não é possível reabrir a nota porque as Apurações ICMS/IPI e PIS/COFINS deste período "
                               "já estão fechadas. Por favor, reabra as apurações para prosseguir com a reabertura da "
                               "Nota!"
                 : icms      ? "Não é possível reabrir a nota porque a Apuração ICMS/IPI deste período já está fechada. "
                               "Por favor, reabra a apuração para prosseguir com a reabertura da Nota!"
                             : "Não é possível reabrir a nota porque a Apuração PIS/COFINS deste período já está "
                               "fechada. Por favor, reabra a apuração para prosseguir com a reabertura da Nota!",
                 ui::mtError, ui::mbOK);
  return true;
}

void TF_Nota_Entrada_Detalhe_Novo::VerificaRegraFinanceira() {
  // An ItemIndex below 0 means no rule is chosen. The choice is demanded only while Q_BO has a row
  // and the group is visible.
  if (Q_BO.Active() && !Q_BO.IsEmpty() && GRB_RegraFinanceira->Visible() && cxDB_RegraFinanceira->ItemIndex() < 0)
    Recusa("Atenção! Para continuar escolha a Regra Financeira na aba Dados!", ui::mtWarning);
}

// Refuses the reopening when the invoice's titles have passed financial approval, by the flags the
// caller loaded into Q_ParametrosFinanceiro. The title ids go through CLAUSULA_IN under key 10,
// which both later queries read.
void TF_Nota_Entrada_Detalhe_Novo::VerificaTitulosAprovados() {
  const db::Value chave(ChaveFechamento());
  LimpaClausulaIn(10);
  // The first half takes the titles linked through the invoice's due dates. The second takes those
  // that carry the invoice key themselves, and only when the invoice has no due dates at all.
  // UNION drops duplicates, so a title linked twice is listed once.
  auto st = Base().Prepare(
      "SELECT /*PRG #1754*/ T.SEQUENCIAL_TITULO_PAGAR, NVL(E.NECESSITA_APROVACAO, 0) NECESSITA_APROVACAO"
      "  FROM TALVO_MAT.VENCIMENTOS_NOTA V"
      "  JOIN TALVO_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = V.SEQUENCIAL_TITULO_PAGAR"
      "  LEFT JOIN TALVO_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO"
      " WHERE V.SEQUENCIAL_NOTA_ENTRADA = :N AND NVL(T.SITUACAO_APROVACAO, ' ') <> 'C'"
      "   AND NVL(T.ORIGEM, ' ') NOT IN ('A', 'T')"
      " UNION"
      " SELECT T.SEQUENCIAL_TITULO_PAGAR, NVL(E.NECESSITA_APROVACAO, 0)"
      "  FROM TALVO_FIN.TITULO_PAGAR T"
      "  LEFT JOIN TALVO_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO"
      " WHERE T.SEQUENCIAL_NOTA_ENTRADA = :N AND NVL(T.SITUACAO_APROVACAO, ' ') <> 'C'"
      "   AND NVL(T.ORIGEM, ' ') NOT IN ('A', 'T')"
      "   AND NOT EXISTS (SELECT 1 FROM TALVO_MAT.VENCIMENTOS_NOTA V2 WHERE V2.SEQUENCIAL_NOTA_ENTRADA = :N)");
  st.BindAll({{"N", chave}});
  std::vector<TVariant> titulos;
  bool necessitaAprovacao = false;
  while (st.Step()) {
    titulos.push_back(TVariant::Int(st.Column(0).AsInteger()));
    // One title whose species needs approval is enough to set this for the whole invoice.
    if (Num(st.Column(1)) == 1) necessitaAprovacao = true;
  }
  if (titulos.empty()) return;
  InsereClausulaIn(10, titulos);
  // True as soon as one listed title is in approval situation V or A.
  const bool aprovado = !Base()
                             .QueryValue("SELECT 1 FROM TALVO_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_TITULO_PAGAR IN"
                                         " (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 10)"
                                         "   AND T.SITUACAO_APROVACAO IN ('V', 'A')")
                             .IsNull();
  const auto parametro = [this](const char* campo) {
    return Q_ParametrosFinanceiro.Active() && !Q_ParametrosFinanceiro.IsEmpty()
               ? Num(Q_ParametrosFinanceiro.FieldByName(campo))
               : 0.0;
  };
  // A company that approves titles when the invoice closes is not held back by that approval.
  if (parametro("APROVA_TITULO_FECHAMENTO_NOTA") != 0) return;
  bool recusa = false;
  // With PERMITE_APROVACAO_CRIADOR at 0 and no species needing approval, an approved title
  // refuses. With 1 and a species that needs it, an approved title refuses unless the user is an
  // approver. The other combinations let the reopening go on.
  if (parametro("PERMITE_APROVACAO_CRIADOR") == 0 && !necessitaAprovacao) {
    recusa = aprovado;
  } else if (parametro("PERMITE_APROVACAO_CRIADOR") == 1 && necessitaAprovacao && aprovado) {
    // The current user approves titles of that species' approval type.
    recusa = Base()
                 .QueryValue(
                     "SELECT 1 FROM TALVO_GER.ALCADA_HIERARQUIA H"
                     "  JOIN TALVO_RH.FUNCIONARIO F ON F.CODIGO_FUNCIONARIO = H.CODIGO_FUNCIONARIO"
                     "  JOIN TALVO_GER.ALCADA A ON A.ID_ALCADA = H.ID_ALCADA"
                     " WHERE H.TIPO IN ('V', 'A') AND UPPER(F.USERNAME) = UPPER(USER)"
                     "   AND A.ID_TIPO_ALCADA IN (SELECT E.ID_TIPO_ALCADA FROM TALVO_FIN.TITULO_PAGAR T"
                     "     JOIN TALVO_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO"
                     "    WHERE T.SEQUENCIAL_TITULO_PAGAR IN (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 10))")
                 .IsNull();
  }
  if (recusa)
    Recusa("Os títulos a pagar dessa nota já passaram por aprovação financeira! Por favor efetue o cancelamento da "
           "aprovação para depois reabrir a nota!",
           ui::mtError);
}

// Saves an open invoice by judging it first. A verdict of F goes straight to the inherited save; D
// or V also passes through the close command. A transaction opened here covers the verdict, that
// command and the save.
void TF_Nota_Entrada_Detalhe_Novo::B_GravaClickDetalhe(ui::Component* sender) {
  if (!MainTable) return;
  db::DataSet& n = *MainTable;
  // The verdict's divergences and notes are stored with the save, or not at all.
  db::Database& banco = DataModule_Library->Database1;
  const bool propria = !banco.InTransaction();
  // A refused save leaves the form with the situation it had, not the verdict's.
  const char* const kSituacao[] = {"SITUACAO", "DESCRICAO_SITUACAO"};
  // Copied before Verifica_Divergencia overwrites both fields.
  const db::Value antes[] = {n.FieldByName(kSituacao[0]).Value(), n.FieldByName(kSituacao[1]).Value()};
  if (propria) banco.StartTransaction();
  try {
    Verifica_Divergencia();
    if (!Uma(Texto(n.FieldByName("SITUACAO")), "FCR")) {
      // The requester is demanded only when the purchase order query is open without rows and no
      // employee is filled in.
      if (GroupBox1->Visible() && panel_Solicitante->Visible() && Q_Ordem_Compra_Entregue.Active() &&
          Q_Ordem_Compra_Entregue.IsEmpty() && n.FieldByName("CODIGO_FUNCIONARIO").IsNull()) {
        PageControl1->SetActivePage(TabSheetItens);
        Foca(DBEdit11);
        Recusa("Informe o solicitante da ordem de compra!", ui::mtError);
      }
      if (DBEdit1->Enabled()) Foca(DBEdit1);
      // Runs the close command inside the transaction already open here, unless the divergences
      // were written off, which DATA_BAIXA_DIVERGENCIA shows.
      if (n.FieldByName("DATA_BAIXA_DIVERGENCIA").IsNull() && b_conferir_nota->Enabled()) b_conferir_nota->Click();
      // With numero_antigo 1500 and 1501 in the field, the log records both numbers, the user and
      // the server's time; an unchanged number logs nothing.
      if (Num(n.FieldByName("NOTA_ENTRADA")) != numero_antigo) {
        Usuario = UsuarioAtual();
        Log_Talvo = "(Alteração) Numero Antigo da Nota: " + Inteiro(numero_antigo) + " - " +
                    "Numero Novo da Nota: " + Inteiro(Num(n.FieldByName("NOTA_ENTRADA"))) + " - Usuário: " + Usuario +
                    " - Data: " + db::DateTimeToStr(DataHoraServidor());
        GravaLogAuditoria(Log_Talvo, "update", "F_Nota_Entrada_Detalhe");
      }
    }
    TF_DetailGrid2::B_GravaClick(sender);
  } catch (...) {
    // InTransaction is asked again because a save on the way may already have ended the
    // transaction.
    if (propria && banco.InTransaction()) banco.Rollback();
    // Unless the close command stored its verdict on the way, the stored situation is the one before.
    if (n.Active() && (n.State() == db::DataSetState::Edit || n.State() == db::DataSetState::Insert)) {
      // Read after the rollback, so it shows what is really stored. If the form had A, the verdict
      // was D and the table still says A, the form returns to A. If the table says D, the verdict
      // was stored and the form keeps it. A record not yet stored gives null and is put back too.
      const db::Value guardada = Base().QueryValue(
          "SELECT SITUACAO FROM TALVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :n",
          {{"n", n.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value()}});
      if (guardada.IsNull() || Texto(guardada) == Texto(antes[0]))
        for (int i = 0; i < 2; ++i) n.FieldByName(kSituacao[i]).SetValue(antes[i]);
    }
    throw;
  }
}
