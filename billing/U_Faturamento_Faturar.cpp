// TF_Faturamento: the billing run. "&Faturar" checks the load list in focus
// and bills its group in one transaction: the invoices (TALVO_VEN.PKG_NOTA_SAIDA),
// bank slips and digitable lines, title numbers, merchant invoices, the cargo
// manifest and the reclassification webhook; nothing is committed before the
// last step, and any failure rolls the whole run back and shows its message.
// "Abrir"/"Fechar" open and close the controlled billing date.
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "billing/ServicosFaturamento.h"
#include "billing/U_Faturamento.h"
#include "billing/U_FaturamentoAntecipadoContainer.h"
#include "billing/U_FaturamentoConsultaClienteSefaz.h"
#include "billing/U_Faturamento_Consulta_Pedidos.h"
#include "billing/U_VerificaPeso.h"
#include "foundation/LibraryApplication.h"
#include "foundation/PesquisaGlobalComum.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO_Arquivos.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Checks.h"
#include "foundation/U_TALVO_Telas.h"
#include "foundation/U_TALVO_Texto.h"
#include "platform/db/Connection.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Application.h"
#include "platform/ui/Events.h"
#include "platform/ui/Messages.h"

namespace {

// Billing steps read and write through this session, so it has to belong to the connection whose
// transaction faturar() commits or rolls back. A statement sent through another connection would
// survive a rollback.
db::Connection& Sessao() { return DataModule_Library->Database1.Session(); }

// A NULL column becomes an empty string, so the callers' empty() tests cover "not filled" and
// "NULL" with one check, as with the release user and justification in faturar().
std::string Texto(const db::Value& v) { return v.IsNull() ? std::string() : v.AsString(); }
// NULL reads as 0, so a plain comparison with 0 cannot tell a missing value from a stored zero.
// Where that difference matters, the caller tests IsNull() as well or has the SQL return another
// value, as the freight checks do.
double Numero(const db::Value& v) { return v.IsNull() ? 0.0 : v.AsFloat(); }
// Keys are held as doubles but shown and sent as whole numbers: 48210.0 gives "48210", where
// std::to_string on the double itself would give "48210.000000". llround rounds to the nearest
// integer instead of truncating, so 48209.9999999 also gives "48210".
std::string Inteiro(double v) { return std::to_string(static_cast<long long>(std::llround(v))); }

// A refused check: its message, then a silent abort.
[[noreturn]] void Recusa(const std::string& texto, ui::MsgDlgType tipo = ui::mtWarning) {
  // The message has to come first, because Abort() leaves by an exception. Handlers further up
  // catch ui::EAbort separately and rethrow it, so the user does not see a second message for the
  // same refusal.
  ui::MessageDlg(texto, tipo, ui::mbOK);
  ui::Abort();
}

// These two values of the company's branch choose the per-load-list path: one dated invoice call
// for each load list of the group, one manifest call for each, and the merchant invoice step. Any
// other value takes the single-call path without a date.
bool FrigOuSoap(const std::string& ramo) { return ramo == "FRIG" || ramo == "SOAP"; }

// The weighing of the load list, as the weight check shows it.
const char* const kSqlPesagem = R"(SELECT /*PRG# 4405*/ P.ID_PESAGEM,
       TRIM(P.PLACA) || ' - ' || TO_CHAR(P.DATA_TARA, 'DD/MM/YYYY HH24:MI:SS') PESAGEM,
       NVL(P.PESO_LIQUIDO, NVL(P.PESO_BRUTO, 0) - NVL(P.TARA, 0)) PESO_LIQUIDO_PESAGEM,
       P.TARA TARA_PESAGEM, P.PESO_BRUTO PESO_BRUTO_PESAGEM, P.DATA_CRIACAO,
       R.SEQUENCIAL_ROMANEIO ROMANEIO, R.PESO_LIQUIDO PESO_LIQUIDO_ROMANEIO, R.QTDE_CAIXAS_ROMANEIO,
       R.PESO_BRUTO PESO_BRUTO_ROMANEIO, R.QUANTIDADE_GANCHO, R.QUANTIDADE_PALLET, R.PESAGEM_LOCAL_EMBARQUE,
       R.DIFERENCA_PESO_CAIXARIA, R.DIFERENCA_PESO_TENDAL, R.DIFERENCA_PESO
  FROM TALVO_VEN.ROMANEIO R
  JOIN TALVO_PEC.PESAGEM P ON P.ID_PESAGEM = R.ID_PESAGEM
 WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO)";

// What left on the master load lists of a weighing and their children:
// gross weight of shipped items of shipped orders, hooks and pallets.
const char* const kSqlPesoRomaneios = R"(SELECT /*PRG# 4405*/
       NVL(SUM(IT.QUANTIDADE_PESO), 0) QUANTIDADE_PESO,
       NVL(SUM(IT.QUANTIDADE_EXPEDIDO), 0) QUANTIDADE_EXPEDIDO,
       NVL(SUM(R.QUANTIDADE_GANCHO * PAR.PESO_MEDIO_GANCHO), 0) PESO_TOTAL_GANCHO,
       NVL(SUM(R.QUANTIDADE_PALLET * PAR.PESO_MEDIO_PALLET), 0) PESO_TOTAL_PALLET,
       NVL(SUM(IT.PESO_BRUTO), 0) + NVL(SUM(R.QUANTIDADE_GANCHO * PAR.PESO_MEDIO_GANCHO), 0)
         + NVL(SUM(R.QUANTIDADE_PALLET * PAR.PESO_MEDIO_PALLET), 0) PESO_TOTAL_EXPEDIDO,
       TALVO_VEN.ROMANEIOS_PESAGEM(:ID_PESAGEM) ROMANEIO
  FROM TALVO_VEN.ROMANEIO R
  LEFT JOIN TALVO_VEN.PARAMETROS PAR ON PAR.CODIGO_EMPRESA = R.CODIGO_EMPRESA
  LEFT JOIN (SELECT P.SEQUENCIAL_ROMANEIO, SUM(NVL(I.QUANTIDADE_PESO, 0)) QUANTIDADE_PESO,
                    SUM(NVL(I.QUANTIDADE_EXPEDIDO, 0)) QUANTIDADE_EXPEDIDO,
                    SUM(NVL(I.QUANTIDADE_PESO_BRUTO, 0)) PESO_BRUTO
               FROM TALVO_VEN.PEDIDO P
               JOIN TALVO_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO
              WHERE NVL(P.EXPEDIDO, 1) = 1 AND NVL(I.EXPEDIDO, 1) = 1
              GROUP BY P.SEQUENCIAL_ROMANEIO) IT ON IT.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO
 WHERE NVL(R.SEQUENCIAL_ROMANEIO_MESTRE, R.SEQUENCIAL_ROMANEIO) IN
       (SELECT M.SEQUENCIAL_ROMANEIO FROM TALVO_VEN.ROMANEIO M
         WHERE M.ID_PESAGEM = :ID_PESAGEM AND M.SEQUENCIAL_ROMANEIO_MESTRE IS NULL))";

// The fleet type's limits, when a vehicle of the weighing has both.
const char* const kSqlPesoTipoFrota = R"(SELECT /*PRG# 4405*/ MAX(TF.PESO_MAXIMO_FROTA_BALANCAO) PESO_MAXIMO_FROTA_BALANCAO,
       MAX(TF.PESO_MINIMO_FROTA_BALANCAO) PESO_MINIMO_FROTA_BALANCAO
  FROM TALVO_VEN.ROMANEIO R
  JOIN TALVO_FRO.EQUIPAMENTO EQ ON EQ.CODIGO_EQUIPAMENTO = R.CODIGO_VEICULO
  JOIN TALVO_FRO.TIPO_FROTA TF ON TF.CODIGO_TIPO = EQ.CODIGO_TIPO
 WHERE R.ID_PESAGEM = :ID_PESAGEM
   AND NVL(TF.PESO_MAXIMO_FROTA_BALANCAO, 0) > 0 AND NVL(TF.PESO_MINIMO_FROTA_BALANCAO, 0) > 0
HAVING COUNT(*) > 0)";

// The load lists of a group: the master first.
std::vector<double> RomaneiosGrupo(double romaneio) {
  // With master 500 and children 480 and 510 the result is 500, 480, 510; sorting by number alone
  // would put 480 first. A load list without children gives just itself, and an unknown number
  // gives an empty vector, so a loop over it does nothing.
  std::vector<double> out;
  db::Statement s = Sessao().Prepare(
      "SELECT R.SEQUENCIAL_ROMANEIO FROM TALVO_VEN.ROMANEIO R"
      " WHERE R.SEQUENCIAL_ROMANEIO = :seq_romaneio OR R.SEQUENCIAL_ROMANEIO_MESTRE = :seq_romaneio"
      " ORDER BY CASE WHEN R.SEQUENCIAL_ROMANEIO = :seq_romaneio THEN 0 ELSE 1 END, R.SEQUENCIAL_ROMANEIO");
  s.BindAll({{"seq_romaneio", romaneio}});
  while (s.Step()) out.push_back(s.Column(0).AsFloat());
  s.Reset();
  return out;
}

// Callers treat a null result as "no row found", which is why the existence checks select the
// constant 1. A query whose column can itself be NULL cannot be used that way, since both cases
// would look the same.
db::Value Primeiro(const std::string& sql, const db::Params& p = {}) { return Sessao().QueryValue(sql, p); }

}  // namespace

// --- creation ------------------------------------------------------------------

void TF_Faturamento::MontaFaturamento() {
  // The label is made in code and stays hidden until a run shows it. MensagemFaturamento() and
  // faturar() use the pointer without testing it, so this method must have run before the billing
  // button can be used.
  LblMensagem = new ui::Label(this, "LblMensagem", pnlFuncoes);
  LblMensagem->SetBounds(8, 4, 420, 18);
  LblMensagem->SetVisible(false);
  // The three weighing queries get their text once, here. faturar() then only closes them, sets
  // their parameters and opens them again, so the parameter names in the SQL must match the ones
  // it sets.
  Q_Pesagem.Name = "Q_Pesagem";
  Q_Pesagem.SQL().SetText(kSqlPesagem);
  Q_PesoRomaneios.Name = "Q_PesoRomaneios";
  Q_PesoRomaneios.SQL().SetText(kSqlPesoRomaneios);
  Q_PesoTipoFrota.Name = "Q_PesoTipoFrota";
  Q_PesoTipoFrota.SQL().SetText(kSqlPesoTipoFrota);
  b_faturar->OnClick = ui::Handler(this, &TF_Faturamento::b_faturarClick);
  btn_abrir->OnClick = ui::Handler(this, &TF_Faturamento::btn_abrirClick);
  btn_Fechar->OnClick = ui::Handler(this, &TF_Faturamento::btn_FecharClick);
}

// A closed or empty parameter set, an unknown column and a NULL all give 0. Options tested with
// "== 1" are therefore off when they are missing, while DESABILITAR_PESAGEM_BALANCAO, tested with
// "== 0", leaves the weighing check on.
double TF_Faturamento::ParametroFaturamento(const std::string& campo) {
  if (!Q_Parametros.Active() || Q_Parametros.IsEmpty()) return 0;
  const db::Field* f = Q_Parametros.FindField(campo);
  return f && !f->IsNull() ? f->AsFloat() : 0;
}

// Gives an empty string where the numeric version gives 0. A missing DISTRIBUICAO_MARCHANT
// therefore counts as "not A": no distribution check before the run, and a question to the user
// during it.
std::string TF_Faturamento::ParametroTextoFaturamento(const std::string& campo) {
  if (!Q_Parametros.Active() || Q_Parametros.IsEmpty()) return {};
  const db::Field* f = Q_Parametros.FindField(campo);
  return f ? f->AsString() : std::string();
}

void TF_Faturamento::MensagemFaturamento(const std::string& texto) {
  ArrumaPainelFuncoes();  // beside the buttons, not over them
  LblMensagem->SetCaption(texto);
  // The click handler keeps the interface thread busy for the whole run, so without this call the
  // new caption would not be painted. It also dispatches other waiting events, so code of this
  // form can run at each progress message.
  ui::Application::ProcessMessages();
}

// --- the click ---------------------------------------------------------------------

void TF_Faturamento::b_faturarClick(ui::Component* /*sender*/) {
  // 1. exactly one load list selected
  const int selecionados = QuantidadeRomaneiosSelecionados();
  if (selecionados == 0) Recusa("Não foi selecionado um romaneio para gerar as notas fiscais.");
  if (selecionados > 1) Recusa("É permitido selecionar apenas 1 romaneio para gerar as notas fiscais.");
  // 2. the selected row in Q_Romaneio
  db::Value romaneioSelecionado;
  // The mark lives in the grid's view, not in the data set, so the view's rows are searched.
  // Stopping at the first marked row is enough because the count above has already refused zero
  // and several.
  for (int i = 0; i < viewRomaneios->ViewRecordCount(); ++i) {
    const db::Value marca = viewRomaneios->ViewRecord(i).Value("SELECAO_EDOC");
    if (!marca.IsNull() && marca.AsInteger() != 0) {
      romaneioSelecionado = viewRomaneios->ViewRecord(i).Value("SEQUENCIAL_ROMANEIO");
      break;
    }
  }
  // Aborts without a message when no marked row was found or its load list is no longer in
  // Q_Romaneio. Locate() also makes that row current, and the steps below, faturar() included,
  // read their fields from the current row.
  if (romaneioSelecionado.IsNull() ||
      !Q_Romaneio.Locate("SEQUENCIAL_ROMANEIO", db::Value(romaneioSelecionado.AsFloat())))
    ui::Abort();
  // The number is copied because the billing methods close and reopen Q_Romaneio. The clean-up and
  // refresh at the end of the click still need to know which load list was billed.
  const double romaneio = Q_Romaneio.FieldByName("SEQUENCIAL_ROMANEIO").AsFloat();
  const std::string numero = Inteiro(romaneio);
  if (!Q_Parametros.Active()) AbreParametros(Q_Romaneio.FieldByName("CODIGO_EMPRESA").AsFloat());

  // 3. departure times typed on the load list
  if (ParametroFaturamento("HORA_SAIDA_FATURAMENTO") == 1) {
    // Both a blank time and a plain "0" count as not typed, so a default zero in the field does
    // not pass as a departure time.
    const std::string saida = Apara(Q_Romaneio.FieldByName("HORARIO_SAIDA").AsString());
    if (saida.empty() || saida == "0")
      Recusa("O horário de saída deve ser preenchido manualmente no Romaneio antes de faturar\".");
    // The second departure time is asked for only on export load lists (EXPORTACAO = 1), and only
    // when the parameter requires typed times at all.
    if (Numero(Q_Romaneio.FieldByName("EXPORTACAO").Value()) == 1 &&
        Apara(Q_Romaneio.FieldByName("HORARIO_SAIDA_REMESSA").AsString()).empty())
      Recusa("O horário de saída \"Simples Remessa\" deve ser preenchido manualmente no Romaneio antes de faturar\".");
  }
  // 4. ready to bill
  if (Q_Romaneio.FieldByName("TIPO_ROMANEIO").AsString() != "A")
    Recusa("Para faturar o Romaneio deve estar com a situação \"Apto a Faturar\".");
  // 5. the billing date is open
  if (FparametroControleDataFaturamento == 1) {
    // The query is reopened with the date and company now on the form, so the decision rests on
    // the situation stored at this moment and not on what was loaded when the form opened.
    Q_ControleDataFaturamento.Close();
    Q_ControleDataFaturamento.ParamByName("DATA_FATURAMENTO").SetAsDateTime(DezeziDateTimeEdit3_new->Date());
    Q_ControleDataFaturamento.ParamByName("CODIGO_EMPRESA").SetAsFloat(EmpresaCombo());
    Q_ControleDataFaturamento.Open();
    // A date without a row gives an empty situation, which is refused with the same message as
    // 'P'. 'F' has a message of its own, and any other value lets the run go on.
    const std::string situacao =
        Q_ControleDataFaturamento.IsEmpty() ? std::string() : Q_ControleDataFaturamento.FieldByName("SITUACAO").AsString();
    if (situacao.empty() || situacao == "P")
      Recusa("Operação não permitida! A Data de Faturamento escolhida não foi aberta!");
    if (situacao == "F") Recusa("Operação não permitida! A Data de Faturamento escolhida está Fechada!");
  }
  // 6. the clients' registration at the tax authority
  {
    // Counts the orders of the whole group, master and children, whose category carries each flag.
    // NULL and 0 do not count and any other value counts as one, so the flags 1, NULL, 2 give 2.
    // The outer NVL turns the sum over no orders into 0.
    db::Statement s = Sessao().Prepare(
        "SELECT /*PRG# 4405*/ NVL(SUM(DECODE(NVL(CP.CONSULTA_SIT_CLIENTE_SEFAZ, 0), 0, 0, 1)), 0),"
        "       NVL(SUM(DECODE(NVL(CP.GERAR_NOTA_REMESSA, 0), 0, 0, 1)), 0)"
        "  FROM TALVO_VEN.PEDIDO P"
        "  JOIN TALVO_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO"
        "  JOIN TALVO_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO"
        " WHERE NVL(R.SEQUENCIAL_ROMANEIO_MESTRE, R.SEQUENCIAL_ROMANEIO) = :ROMANEIO");
    s.BindAll({{"ROMANEIO", romaneio}});
    double consulta = 0, remessa = 0;
    if (s.Step()) {
      consulta = Numero(s.Column(0));
      remessa = Numero(s.Column(1));
    }
    s.Reset();
    // One order with either flag is enough to open the consultation, which then covers the whole
    // load list.
    if (consulta > 0 || remessa > 0) {
      // The deleter hands the form to ui::Free() on every way out of the block, including the
      // exceptions thrown by Recusa() and Abort() below.
      std::unique_ptr<TF_FaturamentoConsultaClienteSefaz, void (*)(TF_FaturamentoConsultaClienteSefaz*)> c(
          LibraryApplication().CreateForm<TF_FaturamentoConsultaClienteSefaz>(),
          [](TF_FaturamentoConsultaClienteSefaz* f) { ui::Free(f); });
      c->gerenciaConsultaClienteSefaz(romaneio);
      // Blocked clients end the click with no choice offered. Clients that merely could not be
      // consulted are handled next, where the user may decide to go on.
      if (c->bloqueado)
        Recusa("OPERAÇÃO NÃO PERMITIDA! O Romaneio (" + numero + ") possui Cliente(s) Bloqueado(s). \r" + c->sMsg,
               ui::mtError);
      if (c->qtdeNaoConsultado > 0) {
        if (ui::MessageDlg("Existem pedidos que não puderam ser consultados na Sefaz. Deseja Liberar o Romaneio para Faturar?",
                           ui::mtConfirmation, ui::mbYes | ui::mbNo) != ui::mrYes)
          ui::Abort();
        // Answering yes is not sufficient by itself: the release is handed to
        // validarPedidosSemConsulta(), and a false result still stops the click.
        if (!c->validarPedidosSemConsulta()) ui::Abort();
      }
    }
  }
  // 7. order export files; a failure is shown and the click goes on
  try {
    GeraArquivosExportacaoPedido(romaneio);
  } catch (const ui::EAbort&) {
    // This handler has to stand before the std::exception one. It passes a silent abort from an
    // export routine on and so ends the click, while an ordinary error is only shown.
    throw;
  } catch (const std::exception& e) {
    ui::MessageDlg(e.what(), ui::mtError, ui::mbOK);
  }
  // 8. early billing of containers: the flag of the load list's first container decides (the
  // containers of one load list are billed one way), in the order they were registered.
  const double antecipado = Numero(Primeiro(
      "SELECT /*PRG# 4405*/ NVL(C.FATURAMENTO_ANTECIPADO, 0) FROM TALVO_VEN.CONTAINER C"
      "  JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = C.SEQUENCIAL_PEDIDO"
      " WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO ORDER BY C.ID_CONTAINER",
      {{"ROMANEIO", romaneio}}));
  // 9. ICMS-ST retained earlier
  if (UtilizaICMSSTRet(romaneio) > 0 && !VerificaICMSRetido(romaneio)) {
    // Asked only when the load list has such items and the purchase entries do not cover them.
    // UtilizaICMSSTRet() is tested first, so the lookups per product are skipped for load lists
    // that need none.
    if (ui::MessageDlg("O Romaneio selecionado possui ítens configurados para calcular o ICMS-ST Retido Anteriormente, "
                       "porém não foi encontrado quantidade suficiente destes produtos nas Notas de Entrada! "
                       "Deseja continuar?",
                       ui::mtConfirmation, ui::mbYes | ui::mbNo) != ui::mrYes)
      ui::Abort();
    GeraLogTalvo(romaneio);
  }
  // 10. early billing, billing by order selection or the ordinary run
  if (antecipado != 0) {
    // The container flag takes precedence over the configured billing form. A missing
    // configuration value reads as empty, which is not "P", and so leads to the ordinary run.
    faturamentoAntecipado();
  } else if (Texto(LeConfiguracao("forma_faturamento")) != "P") {
    faturar();
  } else {
    std::unique_ptr<TF_Faturamento_Consulta_Pedidos, void (*)(TF_Faturamento_Consulta_Pedidos*)> c(
        LibraryApplication().CreateForm<TF_Faturamento_Consulta_Pedidos>(),
        [](TF_Faturamento_Consulta_Pedidos* f) { ui::Free(f); });
    // The selection form starts the same faturar() through this callback. Capturing "this" is
    // sound because ShowModal() does not return to this method before the selection form has
    // closed.
    c->Faturar = [this] { faturar(); };
    // The orders are loaded before the form is shown, so it opens already filled for this load
    // list.
    c->AbrePedidos(romaneio);
    c->ShowModal();
    c.reset();
  }
  // 11. pending file sends of the group's orders
  LimpaEnvioArquivoFaturamento(romaneio);
  // 12. refresh: the day's counters count the invoices this run made, whichever way it billed
  if (FparametroControleDataFaturamento == 1) AtualizaPainel();
  // faturar() switches Timer1 off. With the automatic search in use, turning the timer on again
  // brings the refresh; otherwise the list is reloaded at once and the cursor put back on this
  // load list.
  if (ParametroFaturamento("PESQUISA_AUTOMATICA_ROMANEIO") != 1)
    AtualizaRomaneiosMantendoPosicao(romaneio);
  else
    Timer1->SetEnabled(true);
}

// --- order export files ------------------------------------------------------------

void TF_Faturamento::GeraArquivosExportacaoPedido(double romaneio) {
  db::Query q(&BaseDadosBiblioteca());
  // The directory, invoice situation and log flag are selected as constant columns, so an export
  // routine finds all its inputs in the one query it is given. The inner joins leave out orders
  // whose client has no billing file set up.
  q.SQL().SetText(
      "SELECT /*PRG# 4405*/ AF.COMANDO, PD.SEQUENCIAL_PEDIDO, PD.CODIGO_EMPRESA,"
      "       :DIRETORIO DIRETORIO, :SITUACAO_NOTA SITUACAO_NOTA, :GERA_LOG GERA_LOG"
      "  FROM TALVO_VEN.PEDIDO PD"
      "  JOIN TALVO_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = PD.SEQUENCIAL_ROMANEIO"
      "  JOIN TALVO_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = PD.CODIGO_CLIENTE"
      "  JOIN TALVO_VEN.ARQUIVO_FATURAMENTO AF ON AF.ID_ARQUIVO_FATURAMENTO = CL.ID_ARQUIVO_FATURAMENTO"
      " WHERE NVL(R.SEQUENCIAL_ROMANEIO_MESTRE, R.SEQUENCIAL_ROMANEIO) = :ROMANEIO"
      "   AND PD.SITUACAO = 'F' AND AF.COMANDO IS NOT NULL"
      " ORDER BY PD.SEQUENCIAL_PEDIDO");
  q.ParamByName("ROMANEIO").SetAsFloat(romaneio);
  q.ParamByName("DIRETORIO").SetAsString(DiretorioTemporario());
  q.ParamByName("SITUACAO_NOTA").SetAsString("D");
  q.ParamByName("GERA_LOG").SetAsInteger(1);
  q.Open();
  for (q.First(); !q.Eof(); q.Next()) {
    std::string nome = Apara(q.FieldByName("COMANDO").AsString());
    // The cast to unsigned char is needed because std::toupper is undefined for negative values,
    // which accented characters can have when char is signed. After this loop the name is in
    // capitals, so the keys of the routine table must be too.
    for (char& ch : nome) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    // Only the order-export routines can be named here: nothing else the
    // library holds is called with the query.
    const auto& rotinas = RotinasExportacaoPedido();
    // An empty name skips the lookup and is handled like an unknown one. An entry that exists but
    // holds no function is refused in the same way.
    const auto it = nome.empty() ? rotinas.end() : rotinas.find(nome);
    if (it == rotinas.end() || !it->second) {
      ui::MessageDlg("Não foi possível gerar os arquivos de Exportação de Pedido!", ui::mtError, ui::mbOK);
      // A bad routine name costs only its own order: the message is shown and the loop goes on
      // with the next one.
      continue;
    }
    // The routine gets the open query itself, standing on the current order. It must leave the
    // cursor where it is, or the Next() of this loop would skip orders or repeat them.
    it->second(q);
  }
}

void TF_Faturamento::LimpaEnvioArquivoFaturamento(double romaneio) {
  // Removes only the sends whose SITUACAO_ENVIO is 0, for orders of the master and its children.
  // Rows in any other state stay.
  Sessao().ExecuteWith(
      "DELETE TALVO_VEN.ENVIO_ARQUIVO_FATURAMENTO WHERE SITUACAO_ENVIO = 0 AND SEQUENCIAL_PEDIDO IN"
      " (SELECT P.SEQUENCIAL_PEDIDO FROM TALVO_VEN.PEDIDO P"
      "    JOIN TALVO_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO"
      "   WHERE NVL(R.SEQUENCIAL_ROMANEIO_MESTRE, R.SEQUENCIAL_ROMANEIO) = :ROMANEIO)",
      {{"ROMANEIO", romaneio}});
}

// --- retained ICMS-ST ----------------------------------------------------------------

int TF_Faturamento::UtilizaICMSSTRet(double ARomaneio) {
  // The rule is looked up by the product's ICMS group, the order's category and the region of the
  // client's state. Joins may count an item more than once, which does no harm because the caller
  // only asks whether the count is above zero.
  return static_cast<int>(Primeiro(
      "SELECT /*PRG# 4405*/ COUNT(*) FROM TALVO_VEN.PEDIDO P"
      "  JOIN TALVO_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO"
      "  JOIN TALVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
      "  JOIN TALVO_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = P.CODIGO_CLIENTE"
      "  JOIN TALVO_MAT.ESTADO ES ON ES.UF = CL.UF"
      "  JOIN TALVO_VEN.ITEM_GRUPO_ICMS G ON G.SEQUENCIAL_GRUPO_ICMS = PR.SEQUENCIAL_GRUPO_ICMS"
      "                                  AND G.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO"
      "                                  AND G.CODIGO_REGIAO_UF = ES.CODIGO_REGIAO_UF"
      " WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO AND G.CODIGO_SITUACAO_TRIBUTARIA = '060'"
      "   AND NVL(G.CALCULA_ICMSST_RETIDO_ANT, 0) = 1",
      {{"ROMANEIO", ARomaneio}})
                              .AsInteger());
}

bool TF_Faturamento::VerificaICMSRetido(double ASequencial) {
  std::vector<std::pair<double, double>> produtos;  // product, quantity
  // Quantities are added up per product before they are compared. Two lines of 60 and 50 against
  // 100 received would each pass alone, but the sum of 110 does not.
  db::Statement s = Sessao().Prepare(
      "SELECT /*PRG# 4405*/ I.SEQUENCIAL_PRODUTO, SUM(NVL(I.QUANTIDADE, 0)) FROM TALVO_VEN.PEDIDO P"
      "  JOIN TALVO_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO"
      " WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO GROUP BY I.SEQUENCIAL_PRODUTO ORDER BY I.SEQUENCIAL_PRODUTO");
  s.BindAll({{"ROMANEIO", ASequencial}});
  while (s.Step()) produtos.emplace_back(Numero(s.Column(0)), Numero(s.Column(1)));
  s.Reset();
  // The first product that falls short settles the answer, so the rest are not looked up. A load
  // list without items gives true. The rows were read completely before this loop, so no cursor is
  // open while the further queries run.
  for (const auto& [produto, quantidade] : produtos)
    if (!ExisteQtdSuficiente(quantidade, RetornaMaterial(produto), EmpresaCombo())) return false;
  return true;
}

bool TF_Faturamento::ExisteQtdSuficiente(double AQtd, double AMaterial, double AEmpresa) {
  // Only entry items with retained ST value, retained base and quantity all above zero count, for
  // one company and one material. With no such entry the sum is 0, so any positive demand fails.
  const double entrada = Numero(Primeiro(
      "SELECT /*PRG# 4405*/ NVL(SUM(IE.QUANTIDADE), 0) FROM TALVO_MAT.ITEM_ENTRADA IE"
      "  JOIN TALVO_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = IE.SEQUENCIAL_NOTA_ENTRADA"
      " WHERE NE.CODIGO_EMPRESA = :EMPRESA AND IE.CODIGO_MATERIAL = :MATERIAL"
      "   AND NVL(IE.VALOR_ICMS_ST_RETIDO, 0) > 0 AND NVL(IE.BASE_CALCULO_ICMS_ST_RETIDO, 0) > 0"
      "   AND NVL(IE.QUANTIDADE, 0) > 0",
      {{"EMPRESA", AEmpresa}, {"MATERIAL", AMaterial}}));
  // An exact match is enough: 100 received covers 100 billed.
  return entrada >= AQtd;
}

// Stock entries are kept by material and orders by product, so the code has to be translated
// first. A product without a material gives 0, and the entries are then searched for material 0.
double TF_Faturamento::RetornaMaterial(double ASequencial) {
  return Numero(Primeiro(
      "SELECT /*PRG# 4405*/ M.CODIGO_MATERIAL FROM TALVO_VEN.PRODUTO P"
      "  JOIN TALVO_MAT.MATERIAL M ON M.CODIGO_MATERIAL = P.CODIGO_MATERIAL"
      " WHERE P.SEQUENCIAL_PRODUTO = :PRODUTO",
      {{"PRODUTO", ASequencial}}));
}

bool TF_Faturamento::GeraLogTalvo(double sequencial) {
  const db::Value ativa = LeConfiguracao("ativa_log_auditoria");
  if (ativa.IsNull() || Numero(ativa) != 0) return false;
  Sessao().ExecuteWith(
      "INSERT INTO TALVO.LOG_TALVO (USUARIO, DATA, FORM, ACTION, OBSERVACAO)"
      " VALUES (USER, SYSDATE, 'F_Faturamento', 'Insert', :OBSERVACAO)",
      {{"OBSERVACAO", "SEQUENCIAL_ROMANEIO " + Inteiro(sequencial) +
                          " - ICMS-ST Retido Anteriormente não foi gerado para alguns itens porque não foi encontrado "
                          "quantidade suficiente de alguns produtos nas Notas de Entrada."}});
  return false;
}

// --- early billing ----------------------------------------------------------------------

void TF_Faturamento::faturamentoAntecipado() {
  // The deleter frees the form on every way out, including an exception from the database call
  // below.
  std::unique_ptr<TF_FaturamentoAntecipadoContainer, void (*)(TF_FaturamentoAntecipadoContainer*)> f(
      ui::Form::Create<TF_FaturamentoAntecipadoContainer>(this),
      [](TF_FaturamentoAntecipadoContainer* p) { ui::Free(p); });
  // The form gets its load list and company name before ShowModal(), because it works with them
  // while it is open.
  f->SequencialRomaneio = Q_Romaneio.FieldByName("SEQUENCIAL_ROMANEIO").AsFloat();
  f->NomeEmpresa = combo_empresas->Text();
  // Any result other than OK ends here with nothing billed and Q_Romaneio left as it was.
  if (f->ShowModal() != ui::mrOk) return;
  // An OK without an invoice number (0 or less) shows the message and skips the database call, but
  // still falls through to the reload below.
  if (f->SequencialNotaFiscalAntecipada <= 0) {
    ui::MessageDlg("ATENÇÃO! Nota Fiscal Antecipada não informada. O Faturamento será abortado.", ui::mtError, ui::mbOK);
  } else {
    Sessao().ExecuteWith(
        "BEGIN  TALVO_VEN.PKG_NOTA_SAIDA.FATURAMENTO_ANTECIPADO(:SEQUENCIAL_ROMANEIO, :NOTA_ANTECIPADA); END;",
        {{"SEQUENCIAL_ROMANEIO", f->SequencialRomaneio}, {"NOTA_ANTECIPADA", f->SequencialNotaFiscalAntecipada}});
  }
  // Reopening reads what the procedure changed. The row that was current before is not restored
  // here; the click handler does its refresh with its own copy of the load list number.
  Q_Romaneio.Close();
  Q_Romaneio.Open();
}

// --- the run -------------------------------------------------------------------------------

void TF_Faturamento::faturar() {
  // Stops the timer for the length of the run, because the steps below read the current row of
  // Q_Romaneio again and again and count on it staying the same load list.
  Timer1->SetEnabled(false);
  const double romaneio = Q_Romaneio.FieldByName("SEQUENCIAL_ROMANEIO").AsFloat();
  const std::string numero = Inteiro(romaneio);
  const double empresaRomaneio = Q_Romaneio.FieldByName("CODIGO_EMPRESA").AsFloat();
  const std::string ramo = RamoAtividadeEmpresa(empresaRomaneio);
  if (!Q_Parametros.Active()) AbreParametros(empresaRomaneio);

  // 1. exported quantities match what is billed
  {
    db::Query exportacao(&BaseDadosBiblioteca());
    // Exported quantities are added up per order and product, since one item may have been
    // exported in several parts. Parts of 400 and 600 are compared as 1000.
    exportacao.SQL().SetText(
        "SELECT /*PRG# 4405*/ E.SEQUENCIAL_PEDIDO, PR.CODIGO_PRODUTO, PR.DESCRICAO, PR.SEQUENCIAL_PRODUTO,"
        "       SUM(E.QUANTIDADE_EXPORTADA) QUANTIDADE_EXPORTADA"
        "  FROM TALVO_VEN.ITEM_PEDIDO_EXPORTACAO E"
        "  JOIN TALVO_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_ITEM_PEDIDO = E.SEQUENCIAL_ITEM_PEDIDO"
        "  JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO"
        "  JOIN TALVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
        " WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO"
        " GROUP BY E.SEQUENCIAL_PEDIDO, PR.CODIGO_PRODUTO, PR.DESCRICAO, PR.SEQUENCIAL_PRODUTO"
        " ORDER BY E.SEQUENCIAL_PEDIDO, PR.CODIGO_PRODUTO");
    exportacao.ParamByName("ROMANEIO").SetAsFloat(romaneio);
    exportacao.Open();
    for (exportacao.First(); !exportacao.Eof(); exportacao.Next()) {
      const std::string descricao = exportacao.FieldByName("DESCRICAO").AsString();
      db::Statement s = Sessao().Prepare(
          "SELECT /*PRG# 4405*/ I.QUANTIDADE_PESO FROM TALVO_VEN.ITEM_PEDIDO I"
          "  JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO"
          " WHERE I.SEQUENCIAL_PEDIDO = :PEDIDO AND I.SEQUENCIAL_PRODUTO = :PRODUTO"
          "   AND I.MODO_EMBARQUE = 'B' AND P.SITUACAO = 'A' ORDER BY I.SEQUENCIAL_ITEM_PEDIDO");
      s.BindAll({{"PEDIDO", exportacao.FieldByName("SEQUENCIAL_PEDIDO").Value()},
                 {"PRODUTO", exportacao.FieldByName("SEQUENCIAL_PRODUTO").Value()}});
      // The values are copied and the cursor reset before any refusal, because Recusa() leaves by
      // an exception and would skip the Reset().
      const bool achou = s.Step();
      const double peso = achou ? Numero(s.Column(0)) : 0;
      s.Reset();
      if (!achou) Recusa("ATENÇÃO! Produto : " + descricao + ", não encontrato para o Faturamento!");
      const double exportado = Numero(exportacao.FieldByName("QUANTIDADE_EXPORTADA").Value());
      // The tolerance absorbs binary rounding in the sums: 0.1 + 0.2 differs from 0.3 by about
      // 5.6e-17, which must not count as a divergence. A real difference of 0.001 is still far
      // above it.
      if (std::fabs(peso - exportado) > 1e-9)
        Recusa("ATENÇÃO! O produto: " + descricao + ", possui a quantidade a faturar de ( " + db::FormatFloat("0.###", peso) +
               " ) e a quantidade exportada de ( " + db::FormatFloat("0.###", exportado) + " ) !");
    }
  }
  // 2. freight closed
  if (ParametroFaturamento("FECHAMENTO_FRETE_FATURAMENTO") == 1) {
    // The -1 stands for "no such load list" and for "no freight mode given". Without it the query
    // would return NULL, Numero() would turn that into 0, and every load list with its freight
    // value filled in would be refused by the next line.
    const db::Value semValor = Primeiro(
        "SELECT /*PRG# 4405*/ NVL(MAX(R.CODIGO_MODALIDADE_FRETE), -1) FROM TALVO_VEN.ROMANEIO R"
        " WHERE R.SEQUENCIAL_ROMANEIO = :ROMANEIO AND R.FRETE = 'E' AND NVL(R.VALOR_FRETE, 0) = 0",
        {{"ROMANEIO", romaneio}});
    if (Numero(semValor) == 0) Recusa("ATENÇÃO! Valor do Frete não informado no Romaneio.");
    // Mode 0 requires a closing date. NULL is ruled out explicitly because Numero() also gives 0
    // for it, so a load list without a freight mode is not held back.
    if (Numero(Q_Romaneio.FieldByName("CODIGO_MODALIDADE_FRETE").Value()) == 0 &&
        !Q_Romaneio.FieldByName("CODIGO_MODALIDADE_FRETE").IsNull() && Q_Romaneio.FieldByName("DATA_FECHAMENTO_FRETE").IsNull())
      Recusa("ATENÇÃO! É necessário calcular o frete na tela de fechamento, antes de realizar o faturamento do Romaneio: " +
             numero);
  }
  // 3. merchant distribution done
  if (ParametroTextoFaturamento("DISTRIBUICAO_MARCHANT") == "A") {
    // A distribution is needed for merchant load lists or merchant orders in any branch, but
    // DISTRIBUIR = "C" counts only for the two per-load-list branches. When the parameter is not
    // "A", the user is asked during the run instead.
    const bool exige = Numero(Q_Romaneio.FieldByName("MARCHANT").Value()) > 0 ||
                       Numero(Q_Romaneio.FieldByName("PEDIDOS_MARCHANT").Value()) > 0 ||
                       (Q_Romaneio.FieldByName("DISTRIBUIR").AsString() == "C" && FrigOuSoap(ramo));
    // One distribution item on one order of the load list satisfies the check; it does not look at
    // every order. The query is not run at all when no distribution is required.
    if (exige && Primeiro("SELECT /*PRG# 4405*/ 1 FROM TALVO_VEN.DISTRIBUICAO_MARCHANT D"
                          "  JOIN TALVO_VEN.DISTRIBUICAO_MARCHANT_ITEM I ON I.ID_DISTRIBUICAO_MARCHANT = D.ID_DISTRIBUICAO_MARCHANT"
                          "  JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = D.SEQUENCIAL_PEDIDO"
                          " WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO",
                          {{"ROMANEIO", romaneio}})
                     .IsNull())
      Recusa("É necessário fazer a distribuição! ");
  }
  // 4. the truck was weighed
  const db::Value idPesagem = Q_Romaneio.FieldByName("ID_PESAGEM").Value();
  if (ParametroFaturamento("DESABILITAR_PESAGEM_BALANCAO") == 0) {
    // Without a weighing the run is refused only where the load list demands one. With a weighing,
    // its gross weight must be filled in, whether the weighing was mandatory or not.
    if (idPesagem.IsNull()) {
      if (Numero(Q_Romaneio.FieldByName("OBRIGA_CONFERENCIA_PESAGEM").Value()) > 0)
        Recusa("Atenção! Para este romaneio é obrigatório a pesagem do caminhão. Por favor, informe a pesagem para "
               "continuar com o faturamento!",
               ui::mtError);
    } else {
      // Fetches the date for the message only. It cannot double as the test, because a NULL
      // DATA_CRIACAO would look like "no row"; the query below selects the constant 1 to decide.
      const db::Value criacao = Primeiro(
          "SELECT /*PRG# 4405*/ TO_CHAR(P.DATA_CRIACAO, 'DD/MM/YYYY') FROM TALVO_PEC.PESAGEM P"
          " WHERE P.ID_PESAGEM = :ID_PESAGEM AND NVL(P.PESO_BRUTO, 0) = 0",
          {{"ID_PESAGEM", idPesagem}});
      if (!Primeiro("SELECT 1 FROM TALVO_PEC.PESAGEM P WHERE P.ID_PESAGEM = :ID_PESAGEM AND NVL(P.PESO_BRUTO, 0) = 0",
                    {{"ID_PESAGEM", idPesagem}})
               .IsNull())
        Recusa("ATENÇÃO! A Pesagem número " + Inteiro(idPesagem.AsFloat()) + " do dia " + Texto(criacao) +
               " não possui \"Peso Bruto\" informado!");
    }
  }
  // 5. weighing tolerance: the difference is recorded (committed) before the run
  Q_Pesagem.Close();
  // The query is opened even when there is no weighing, in which case its inner join leaves it
  // empty.
  Q_Pesagem.ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(romaneio);
  Q_Pesagem.Open();
  if (!idPesagem.IsNull()) {
    Q_PesoRomaneios.Close();
    Q_PesoRomaneios.ParamByName("ID_PESAGEM").SetAsFloat(idPesagem.AsFloat());
    Q_PesoRomaneios.Open();
    Q_PesoTipoFrota.Close();
    Q_PesoTipoFrota.ParamByName("ID_PESAGEM").SetAsFloat(idPesagem.AsFloat());
    Q_PesoTipoFrota.Open();
    // The company's limits apply unless the fleet type has its own, and then both are replaced
    // together, so a maximum from one source is not mixed with a minimum from the other.
    double maximo = ParametroFaturamento("PESO_MAXIMO_BALANCAO");
    double minimo = ParametroFaturamento("PESO_MINIMO_BALANCAO");
    // The HAVING clause is what makes this test work: an aggregate without GROUP BY returns one
    // row of NULLs when nothing matches, which would read as limits of 0 and put any difference
    // outside the tolerance.
    if (!Q_PesoTipoFrota.IsEmpty()) {
      maximo = Numero(Q_PesoTipoFrota.FieldByName("PESO_MAXIMO_FROTA_BALANCAO").Value());
      minimo = Numero(Q_PesoTipoFrota.FieldByName("PESO_MINIMO_FROTA_BALANCAO").Value());
    }
    const double liquido = Q_Pesagem.IsEmpty() ? 0 : Numero(Q_Pesagem.FieldByName("PESO_LIQUIDO_PESAGEM").Value());
    const double expedido = Q_PesoRomaneios.IsEmpty() ? 0 : Numero(Q_PesoRomaneios.FieldByName("PESO_TOTAL_EXPEDIDO").Value());
    // Weights carry three decimals: compare in grams so that a difference of
    // exactly the limit is within it.
    const long long diferenca = std::llround((liquido - expedido) * 1000);
    // Both limits are given as positive numbers. With maximum 250 and minimum 100, a net weight of
    // 10250.5 against 10000 shipped gives 250500 grams, above 250000, so it is outside; exactly
    // 250 kg is within. On the other side, -100 kg is within and -100.001 kg is not.
    const bool fora = diferenca > std::llround(maximo * 1000) || diferenca < -std::llround(minimo * 1000);
    // Within the limits 0 is written, which clears a difference left by an earlier attempt. This
    // has to come before step 6, which reads the recorded value back from the table.
    GravaDiferencaPeso(fora ? diferenca / 1000.0 : 0, idPesagem.AsFloat());
  }
  // 6. a divergence needs its release
  {
    // Reads the table and not Q_Romaneio, whose row was loaded before the difference was written a
    // moment ago.
    db::Statement s = Sessao().Prepare(
        "SELECT /*PRG# 4405*/ DIFERENCA_PESO, ID_PESAGEM, USUARIO_LIBERACAO_PESO, JUSTIFICATIVA_LIBERACAO_PESO"
        "  FROM TALVO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO");
    s.BindAll({{"ROMANEIO", romaneio}});
    bool pendente = false;
    // Pending means a non-zero difference on a weighed load list with neither a releasing user nor
    // a justification. Either one of the two is enough to count it as released.
    if (s.Step())
      pendente = Numero(s.Column(0)) != 0 && !s.Column(1).IsNull() && Texto(s.Column(2)).empty() &&
                 Texto(s.Column(3)).empty();
    s.Reset();
    if (pendente) {
      std::unique_ptr<TF_VerificaPeso, void (*)(TF_VerificaPeso*)> f(ui::Form::Create<TF_VerificaPeso>(this),
                                                                       [](TF_VerificaPeso* p) { ui::Free(p); });
      // Only OK lets the run go on. Closing the form in any other way aborts, before the
      // transaction has been started.
      if (f->ShowModal() != ui::mrOk) ui::Abort();
    }
  }
  // 7. at least one approved order
  {
    db::Statement s = Sessao().Prepare(
        "SELECT /*PRG# 4405*/ COUNT(*), NVL(SUM(CASE WHEN P.SITUACAO = 'E' THEN 1 ELSE 0 END), 0)"
        "  FROM TALVO_VEN.PEDIDO P JOIN TALVO_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO"
        " WHERE NVL(R.SEQUENCIAL_ROMANEIO_MESTRE, R.SEQUENCIAL_ROMANEIO) = :ROMANEIO");
    s.BindAll({{"ROMANEIO", romaneio}});
    // The result of Step() needs no test, because an aggregate without GROUP BY returns exactly
    // one row. NVL keeps the second column at 0 when the group has no orders.
    s.Step();
    const int64_t todos = s.Column(0).AsInteger(), pendentes = s.Column(1).AsInteger();
    s.Reset();
    // Five orders of which five are 'E' stop here, while four of five go on. A group without any
    // order gives 0 = 0 and stops as well.
    if (todos == pendentes) {
      ui::MessageDlg("Todos os pedidos deste romaneio estão com a situação Pendente. \r\nPara faturar é necessário que "
                     "haja pelo menos um pedido Aprovado.",
                     ui::mtWarning, ui::mbOK);
      // This is a plain return and not an abort, so the click handler goes on to its refresh,
      // which also turns Timer1 back on when the automatic search is used.
      return;
    }
  }
  // 8. confirmation
  if (ui::MessageDlg("Confirma a geração do Faturamento ?", ui::mtInformation, ui::mbYes | ui::mbNo) != ui::mrYes) return;

  auto& banco = BaseDadosBiblioteca();
  // A transaction that is already open is joined and not nested, so the commit or rollback below
  // also settles whatever was done in it before.
  if (!banco.InTransaction()) banco.StartTransaction();
  try {
    ExecutaFaturamento(romaneio, empresaRomaneio, ramo);
    if (banco.InTransaction()) banco.Commit();
  } catch (...) {
    // The catch-all also takes the silent aborts raised inside the run, such as a function that is
    // not available, so the invoices already made are undone for them too. The exception is then
    // passed on for the caller to handle.
    if (banco.InTransaction()) banco.Rollback();
    LblMensagem->SetVisible(false);
    throw;
  }
  // Reported only after the commit, so the user is not told of a completed run that could still be
  // rolled back.
  MensagemFaturamento("Processamento Concluído!");
  ui::MessageDlg("Processamento Concluído!", ui::mtInformation, ui::mbOK);
  LblMensagem->SetVisible(false);
  // Q_Romaneio is reopened last, because during the run the steps still read fields such as
  // MARCHANT and QUANTIDADE_BOLETOS from the row loaded before it.
  Q_Romaneio.Close();
  Q_Romaneio.Open();
}

// The steps inside the transaction, in order; nothing here commits.
void TF_Faturamento::ExecutaFaturamento(double romaneio, double empresaRomaneio, const std::string& ramo) {
  auto& sessao = Sessao();
  const std::string numero = Inteiro(romaneio);
  const bool linhaDigitavel = ParametroFaturamento("INCLUIR_LINHA_DIGITAVEL_DANFE") == 1;
  // With date control on, this is the same date field whose opening the click handler checked.
  // Only the calls that take a date use it; the single-call branch passes none.
  const db::TDateTime data =
      FparametroControleDataFaturamento == 1 ? DezeziDateTimeEdit3_new->Date() : DezeziDateTimeEdit3->Date();
  // 1. progress
  LblMensagem->SetVisible(linhaDigitavel);
  MensagemFaturamento("Gerando o Faturamento...");
  // 2. the invoices: once per load list of the group with the date for the
  // per-load-list branches, once without date for the others
  if (!FrigOuSoap(ramo)) {
    sessao.ExecuteWith("BEGIN /*PRG# 4405*/  TALVO_VEN.PKG_NOTA_SAIDA.FATURAMENTO(:seq_romaneio); END;",
                       {{"seq_romaneio", romaneio}});
  } else {
    // The order of the group matters here: the master is billed before its children. An error in a
    // later load list rolls back the ones before it, since all share the caller's transaction.
    const std::vector<double> grupo = RomaneiosGrupo(romaneio);
    for (size_t i = 0; i < grupo.size(); ++i) {
      if (grupo.size() > 1)
        MensagemFaturamento("Gerando o Faturamento do Romaneio " + Inteiro(grupo[i]) + " (" + std::to_string(i + 1) +
                            " de " + std::to_string(grupo.size()) + ")...");
      sessao.ExecuteWith("BEGIN /*PRG# 4405*/  TALVO_VEN.PKG_NOTA_SAIDA.FATURAMENTO(:seq_romaneio, :data); END;",
                         {{"seq_romaneio", grupo[i]}, {"data", data}});
    }
  }
  // 3. bank slips and digitable lines (no commit of their own)
  const double contasRegistro = Numero(Primeiro(
      "SELECT /*PRG# 4405*/ COUNT(DISTINCT CC.SEQUENCIAL_CONTA_CORRENTE) FROM TALVO_FIN.CONTA_CORRENTE CC"
      "  JOIN TALVO_FIN.CONTA_CORRENTE_ESPECIE CE ON CE.SEQUENCIAL_CONTA_CORRENTE = CC.SEQUENCIAL_CONTA_CORRENTE"
      "  JOIN TALVO_VEN.PEDIDO P ON P.ID_ESPECIE_COBRANCA = CE.ID_ESPECIE_COBRANCA"
      "                         AND NVL(CE.CODIGO_EMPRESA, P.CODIGO_EMPRESA) = P.CODIGO_EMPRESA"
      " WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO AND CC.TIPO_REMESSA IN ('PM', 'PA')",
      {{"ROMANEIO", romaneio}}));
  // Three conditions must hold: no account of the orders has a TIPO_REMESSA of 'PM' or 'PA', the
  // company wants the digitable line on the invoice print, and the load list has slips to print.
  if (contasRegistro <= 0 && linhaDigitavel && Numero(Q_Romaneio.FieldByName("QUANTIDADE_BOLETOS").Value()) > 0) {
    MensagemFaturamento("Atualizando Linha Digitável...");
    MensagemFaturamento("Gerando Boleto para os Títulos do Romaneio " + numero + " ...");
    // The slips are generated before the digitable lines are updated, and both after the invoices,
    // because GeraBoletosRomaneio() starts from the invoices of this load list.
    GeraBoletosRomaneio(true, romaneio);
    sessao.ExecuteWith(
        "BEGIN talvo_nfe.pkg_nota_fiscal.atualiza_linha_digitavel(:p_sequencial_romaneio, :p_codigo_empresa); END;",
        {{"p_sequencial_romaneio", romaneio}, {"p_codigo_empresa", empresaRomaneio}});
  }
  // 4. title numbers follow the invoice numbers
  AtualizaNumeroTitulos(romaneio, false);
  // 5. merchant invoices
  if (FrigOuSoap(ramo)) {
    // DISTRIBUIR is read again from the table because the row in Q_Romaneio may be older than the
    // last save. A "C" in either place is enough.
    const std::string distribuirGravado = Texto(Primeiro(
        "SELECT /*PRG# 4405*/ DISTRIBUIR FROM TALVO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO",
        {{"ROMANEIO", romaneio}}));
    const bool marchant = Numero(Q_Romaneio.FieldByName("MARCHANT").Value()) > 0 ||
                          Numero(Q_Romaneio.FieldByName("PEDIDOS_MARCHANT").Value()) > 0 ||
                          Q_Romaneio.FieldByName("DISTRIBUIR").AsString() == "C" || distribuirGravado == "C";
    if (marchant) {
      // With "A" the distribution was already required in faturar(), so the merchant invoice is
      // made without asking. Otherwise the user decides here, while the transaction is open.
      if (ParametroTextoFaturamento("DISTRIBUICAO_MARCHANT") != "A") {
        if (ui::MessageDlg("Deseja distribuir?", ui::mtConfirmation, ui::mbYes | ui::mbNo) == ui::mrYes) {
          // The flag is set before the routine is called, because the routine receives this form
          // and can read it.
          distribuido = true;
          // The routine is registered from elsewhere and may be absent. The abort then undoes the
          // whole run, including the invoices already made above.
          if (!GeraNotaSaidaFaturamento()) {
            FuncaoNaoDisponivel("Gerar Nota Fiscal de Saída");
            ui::Abort();
          }
          GeraNotaSaidaFaturamento()(*this);
        } else {
          distribuido = false;
        }
      } else {
        distribuido = true;
        sessao.ExecuteWith(
            " BEGIN /*PRG# 4405*/  TALVO_VEN.PKG_NOTA_SAIDA.GERA_NOTA_MARCHANT(:sequencial_romaneio, :data);  END;  ",
            {{"sequencial_romaneio", romaneio}, {"data", data}});
        // A second pass is needed because the merchant invoice did not exist when step 4 ran. It
        // must follow the procedure that creates it and handles that one invoice.
        AtualizaNumeroTitulos(romaneio, true);
      }
    }
  }
  // 6. the cargo manifest, when the company's own carrier bills it
  if (GeraMdfeAutomatico(empresaRomaneio)) {
    // The same split as for the invoices: the procedure is called once for the selected load list,
    // or once for each load list of the group in the two special branches.
    if (!FrigOuSoap(ramo)) {
      sessao.ExecuteWith("BEGIN   TALVO_FIS.PKG_MDFE.FATURAR_MDFE_ROMANEIO(:seq_romaneio, 1); END;",
                         {{"seq_romaneio", romaneio}});
    } else {
      for (double r : RomaneiosGrupo(romaneio))
        sessao.ExecuteWith("BEGIN   TALVO_FIS.PKG_MDFE.FATURAR_MDFE_ROMANEIO(:seq_romaneio, 1); END;",
                           {{"seq_romaneio", r}});
    }
  }
  // 7. the reclassification webhook, still inside the transaction
  EnviaReclassificacaoWebhook(numero, "I");
}

// Title numbers: invoice number plus the old number's part from its first "-"
// (none without one), "ICMS Antecipado / " before it for the retained-ICMS
// title. Every invoice of the group still open to renumbering, or (merchant)
// the lowest-numbered invoice of this load list alone: every title of its
// order takes the number of the title's own invoice (the lowest one's for a
// title tied to the order alone), and its titles to pay are renumbered
// (letters of the old number, the invoice number, the old number from its
// first "-" or "-" and the title's place).
void TF_Faturamento::AtualizaNumeroTitulos(double romaneio, bool marchant) {
  auto& sessao = Sessao();
  // Shared by all the queries below, so they agree on which invoices may still be renumbered. A
  // NULL situation counts as 'G' and passes. A company without a parameter row is left out,
  // although the join is an outer one, because its environment reads as 0. An invoice with a row
  // in ARQUIVO_TEXTO_NFE keeps its title numbers.
  const std::string condicoes =
      "   AND NVL(NS.SITUACAO, 'G') <> 'I'"
      "   AND NVL(PAR.IDENTIFICACAO_AMBIENTE_NFE, 0) = 1"
      "   AND NVL(CP.GERA_DOC_SEM_VALIDADE_FISCAL, 0) = 0"
      "   AND NOT EXISTS (SELECT 1 FROM TALVO_MAT.ARQUIVO_TEXTO_NFE AT WHERE AT.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA)";
  // Each query puts its own columns before this text and adds its joins and WHERE clause after it,
  // so it must end in a join. The aliases NS, P, R, PAR and CP are used by the conditions and must
  // stay the same.
  const std::string base =
      "  FROM TALVO_MAT.NOTA_SAIDA NS"
      "  JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO"
      "  JOIN TALVO_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO"
      "  LEFT JOIN TALVO_VEN.PARAMETROS PAR ON PAR.CODIGO_EMPRESA = NS.CODIGO_EMPRESA"
      "  LEFT JOIN TALVO_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO";
  std::string sql;
  // Filled only on the merchant path. An empty value at the end means there are no titles to pay
  // to renumber.
  std::optional<db::Value> notaMarchant;
  if (!marchant) {
    // /*PRG#8110*/ every title of the invoice's order and invoice
    sql = "SELECT /*PRG#8110*/ T.SEQUENCIAL_TITULO_RECEBER, T.NUMERO_TITULO, T.VALOR, T.VALOR_ICMSST_ANTECIPADO, NS.NOTA_SAIDA" +
          base +
          "  JOIN TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER RT ON RT.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO"
          "                                                 AND RT.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA"
          "  JOIN TALVO_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = RT.SEQUENCIAL_TITULO_RECEBER"
          " WHERE NVL(R.SEQUENCIAL_ROMANEIO_MESTRE, R.SEQUENCIAL_ROMANEIO) = :ROMANEIO" +
          condicoes + " ORDER BY T.SEQUENCIAL_TITULO_RECEBER";
  } else {
    const db::Value nota = Primeiro("SELECT /*PRG# 4405*/ MIN(NS.NOTA_SAIDA)" + base +
                                        " WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO" + condicoes,
                                    {{"ROMANEIO", romaneio}});
    // MIN over no rows is NULL: no invoice of this load list is still open to renumbering, so the
    // titles to receive and the titles to pay both stay as they are.
    if (nota.IsNull()) return;
    notaMarchant = nota;
    // A title of another invoice of the order keeps that invoice's number: two invoices'
    // titles must not share one number (the invoice's print finds its titles by it).
    sql = "SELECT /*PRG# 4405*/ DISTINCT T.SEQUENCIAL_TITULO_RECEBER, T.NUMERO_TITULO, T.VALOR, T.VALOR_ICMSST_ANTECIPADO,"
          "       NVL(PROPRIA.NOTA_SAIDA, NS.NOTA_SAIDA)" +
          base +
          "  JOIN TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER RT ON RT.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO"
          "  JOIN TALVO_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = RT.SEQUENCIAL_TITULO_RECEBER"
          "  LEFT JOIN TALVO_MAT.NOTA_SAIDA PROPRIA"
          "         ON PROPRIA.SEQUENCIAL_NOTA_SAIDA = NVL(RT.SEQUENCIAL_NOTA_SAIDA, T.SEQUENCIAL_NOTA_SAIDA)"
          " WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO AND NS.NOTA_SAIDA = " +
          std::to_string(nota.AsInteger()) + condicoes + " ORDER BY T.SEQUENCIAL_TITULO_RECEBER";
  }
  // New numbers are collected first and written afterwards, so that no title is updated while the
  // cursor is still reading the same table.
  struct Novo {
    db::Value titulo;
    std::string numero;
  };
  std::vector<Novo> novos;
  {
    db::Statement s = sessao.Prepare(sql);
    s.BindAll({{"ROMANEIO", romaneio}});
    while (s.Step()) {
      const std::string antigo = Texto(s.Column(1));
      const auto traco = antigo.find('-');
      // For invoice 8123, "771-2" becomes "8123-2" and "771" becomes "8123". The cut is at the
      // first hyphen, so "771-2-1" keeps "-2-1".
      std::string numero = Inteiro(Numero(s.Column(4))) + (traco == std::string::npos ? std::string() : antigo.substr(traco));
      // A title is the retained-ICMS one when its whole value equals VALOR_ICMSST_ANTECIPADO. NULL
      // is excluded first, since it would read as 0 and match a title with a value of zero. The
      // example above would then become "ICMS Antecipado / 8123-2".
      if (!s.Column(3).IsNull() && Numero(s.Column(2)) == Numero(s.Column(3))) numero = "ICMS Antecipado / " + numero;
      // Titles that already have the right number are not written. The prefix contains no hyphen,
      // so a title that already carries it gives the same text again and a repeated pass changes
      // nothing.
      if (numero != antigo) novos.push_back({s.Column(0), numero});
    }
    s.Reset();
  }
  for (const Novo& n : novos)
    sessao.ExecuteWith("UPDATE TALVO_FIN.TITULO_RECEBER SET NUMERO_TITULO = :NUMERO WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO",
                       {{"NUMERO", n.numero}, {"TITULO", n.titulo}});
  if (!marchant || !notaMarchant) return;
  // The merchant invoice's titles to pay: the letters of the old number, the invoice number and
  // the old number's part from its first "-", or "-" and the title's place among them.
  std::vector<Novo> pagar;
  {
    // DISTINCT matters for the numbering as well: a title returned twice by the joins would be
    // counted twice and shift the place of the ones after it.
    db::Statement s = sessao.Prepare(
        "SELECT /*PRG# 4405*/ DISTINCT T.SEQUENCIAL_TITULO_PAGAR, T.NUMERO_TITULO,"
        "       TRIM(TALVO.SO_CARACTER(REPLACE(T.NUMERO_TITULO, '-', ''))) LETRAS, NS.NOTA_SAIDA" +
        base +
        "  JOIN TALVO_FIN.RELACIONAMENTO_TITULO_PAGAR RP ON RP.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA"
        "  JOIN TALVO_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = RP.SEQUENCIAL_TITULO_PAGAR"
        " WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO AND NS.NOTA_SAIDA = :NOTA" +
        condicoes + " ORDER BY T.SEQUENCIAL_TITULO_PAGAR");
    s.BindAll({{"ROMANEIO", romaneio}, {"NOTA", *notaMarchant}});
    int ordem = 0;
    while (s.Step()) {
      // Each title moves the counter, including those that keep their old suffix, so the place is
      // the position in the whole sorted list.
      ++ordem;
      const std::string antigo = Texto(s.Column(1));
      const auto traco = antigo.find('-');
      // With LETRAS "FOR" and invoice 8123, a third title without a hyphen becomes "FOR8123-3",
      // while one ending in "-2" becomes "FOR8123-2". Once written, the number has a hyphen, so
      // its suffix is kept in a later pass.
      const std::string numero = Texto(s.Column(2)) + Inteiro(Numero(s.Column(3))) +
                                 (traco == std::string::npos ? "-" + std::to_string(ordem) : antigo.substr(traco));
      if (numero != antigo) pagar.push_back({s.Column(0), numero});
    }
    s.Reset();
  }
  for (const Novo& n : pagar)
    sessao.ExecuteWith("UPDATE TALVO_FIN.TITULO_PAGAR SET NUMERO_TITULO = :NUMERO WHERE SEQUENCIAL_TITULO_PAGAR = :TITULO",
                       {{"NUMERO", n.numero}, {"TITULO", n.titulo}});
}

// --- weighing difference ----------------------------------------------------------------

void TF_Faturamento::GravaDiferencaPeso(double diferenca, double pesagem) {
  // Must be called before the billing transaction is started: the commit at the end would
  // otherwise make the invoices created so far permanent.
  auto& banco = BaseDadosBiblioteca();
  // The difference goes to every load list of the weighing, not just the selected one. Those with
  // a release date are left alone, so a release already given is not wiped by a new attempt.
  banco.Session().ExecuteWith(
      "UPDATE TALVO_VEN.ROMANEIO SET DIFERENCA_PESO = :DIFERENCA_PESO, USUARIO_LIBERACAO_PESO = NULL,"
      " DATA_LIBERACAO_PESO = NULL, JUSTIFICATIVA_LIBERACAO_PESO = NULL"
      " WHERE ID_PESAGEM = :ID_PESAGEM AND DATA_LIBERACAO_PESO IS NULL",
      {{"DIFERENCA_PESO", diferenca}, {"ID_PESAGEM", pesagem}});
  // The block ends in its own commit: the difference stays when billing is refused later.
  if (banco.InTransaction()) banco.Session().CommitWork();
}

// --- bank slips -------------------------------------------------------------------------------

void TF_Faturamento::GeraBoletosRomaneio(bool somenteLinhaDigitavel, double romaneio) {
  // Clears both keys however the method is left, including by an abort. Errors are swallowed
  // because an exception that escaped a destructor would terminate the program.
  struct Limpa {
    ~Limpa() {
      try {
        LimpaClausulaIn(7);
        LimpaClausulaIn(9);
      } catch (...) {
      }
    }
  } limpa;
  // The keys are also cleared at the start, so that numbers left under them by earlier work are
  // not taken for invoices of this load list.
  LimpaClausulaIn(7);
  LimpaClausulaIn(9);
  std::vector<std::pair<db::Value, db::Value>> notas;
  {
    db::Statement s = Sessao().Prepare(
        "SELECT /*PRG# 4405*/ NS.ID_NOTA_FISCAL, NS.SEQUENCIAL_NOTA_SAIDA FROM TALVO_MAT.NOTA_SAIDA NS"
        "  JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO"
        "  JOIN TALVO_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO"
        " WHERE NVL(R.SEQUENCIAL_ROMANEIO_MESTRE, R.SEQUENCIAL_ROMANEIO) = :ROMANEIO"
        " ORDER BY NS.SEQUENCIAL_NOTA_SAIDA");
    s.BindAll({{"ROMANEIO", romaneio}});
    while (s.Step()) notas.emplace_back(s.Column(0), s.Column(1));
    s.Reset();
  }
  for (const auto& [nfe, nota] : notas) {
    // An invoice without ID_NOTA_FISCAL is listed under key 9 only. The company query and
    // BoletosHomologadosRomaneio() read key 7, so such an invoice has no influence on them.
    if (!nfe.IsNull()) InsereClausulaIn(7, TVariant::Float(nfe.AsFloat()));
    InsereClausulaIn(9, TVariant::Float(nota.AsFloat()));
  }
  // The company of the newest listed invoice.
  const db::Value empresaNotas = Primeiro(
      "SELECT /*PRG# 4405*/ NS.CODIGO_EMPRESA FROM TALVO_MAT.NOTA_SAIDA NS"
      " WHERE NS.ID_NOTA_FISCAL IN (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 7)"
      " ORDER BY NS.SEQUENCIAL_NOTA_SAIDA DESC");
  // The slip generator is registered from elsewhere. If it is absent, the abort ends the whole
  // billing run and not just the slips.
  if (!FabricaBoletoFaturamento()) {
    FuncaoNaoDisponivel("Geração de Boletos");
    ui::Abort();
  }
  // The first pair of parentheses fetches the registered factory and the second calls it, giving a
  // new object owned by this method.
  std::unique_ptr<IBoletoFaturamento> boleto = FabricaBoletoFaturamento()();
  boleto->Faturamento = 1;
  // If no invoice was listed under key 7 the query finds nothing, and the company becomes 0.
  boleto->Empresa = Numero(empresaNotas);
  if (!notas.empty()) {
    if (!FabricaEdocServicoFaturamento()) {
      FuncaoNaoDisponivel("Gerenciador eDoc");
      ui::Abort();
    }
    std::unique_ptr<IEdocServicoFaturamento> edoc = FabricaEdocServicoFaturamento()();
    if (BoletosHomologadosRomaneio())
      boleto->GerenciarGeracaoBoleto(OperacaoBoleto::Visualizar, false, somenteLinhaDigitavel);
  }
}

bool TF_Faturamento::BoletosHomologadosRomaneio() {
  // One combination of charge type and account, with the account number as text. All three are
  // needed by the approval check.
  struct Par {
    double especie, conta;
    std::string texto;
  };
  std::vector<Par> pares;
  // DISTINCT leaves one row per combination, so hundreds of titles on one account are checked
  // once. The account is the correspondent one if the title has it, then the title's own, then the
  // one of its bank.
  db::Statement s = Sessao().Prepare(
      "SELECT /*PRG# 4405*/ DISTINCT T.ID_ESPECIE_COBRANCA,"
      "       NVL(T.SEQ_CONTA_CORRESPONDENTE, NVL(T.SEQUENCIAL_CONTA_CORRENTE, B.SEQUENCIAL_CONTA_CORRENTE)) CONTA,"
      "       CC.NUMERO_CONTA || '-' || CC.DIGITO TEXTO_CONTA"
      "  FROM TALVO_FIN.TITULO_RECEBER T"
      "  JOIN TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER RT ON RT.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER"
      "  JOIN TALVO_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = RT.SEQUENCIAL_NOTA_SAIDA"
      "  LEFT JOIN TALVO_FIN.BANCO B ON B.CODIGO_BANCO = T.CODIGO_BANCO"
      "  LEFT JOIN TALVO_FIN.CONTA_CORRENTE CC"
      "         ON CC.SEQUENCIAL_CONTA_CORRENTE = NVL(T.SEQ_CONTA_CORRESPONDENTE, NVL(T.SEQUENCIAL_CONTA_CORRENTE, B.SEQUENCIAL_CONTA_CORRENTE))"
      " WHERE NS.ID_NOTA_FISCAL IN (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 7)");
  while (s.Step()) pares.push_back({Numero(s.Column(0)), Numero(s.Column(1)), Texto(s.Column(2))});
  s.Reset();
  // No titles means nothing to print. Without this line the loop below would have nothing to
  // reject and the method would return true.
  if (pares.empty()) return false;
  // One combination that is not approved holds back the slips of the whole load list, because the
  // caller generates them together.
  for (const Par& p : pares)
    if (!BoletoHomologado(p.texto, true, p.especie, p.conta)) return false;
  return true;
}

// --- webhook ------------------------------------------------------------------------------------

bool TF_Faturamento::RomaneioPossuiReclassificacao(double romaneio) {
  // An item counts only if it has an entry account, a material with an item type, and at least one
  // lot. Only this load list's own orders are looked at, not those of its children.
  return !Primeiro(
              "SELECT /*PRG# 4405*/ 1 FROM TALVO_VEN.PEDIDO P"
              "  JOIN TALVO_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO"
              "  JOIN TALVO_VEN.CONTA_CORRENTE_PRODUTO CCP ON CCP.SEQ_CONTA_CORRENTE = I.SEQ_CONTA_CORRENTE_ENTRADA"
              "  JOIN TALVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
              "  JOIN TALVO_MAT.MATERIAL M ON M.CODIGO_MATERIAL = PR.CODIGO_MATERIAL"
              "  JOIN TALVO_FIS.TIPO_ITEM_EFD TE ON TE.CODIGO_TIPO_ITEM_EFD = M.CODIGO_TIPO_ITEM_EFD"
              " WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO"
              "   AND EXISTS (SELECT 1 FROM TALVO_VEN.ITEM_PEDIDO_LOTE L WHERE L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO)"
              "  ",
              {{"ROMANEIO", romaneio}})
              .IsNull();
}

void TF_Faturamento::EnviaReclassificacaoWebhook(const std::string& romaneio, const std::string& operacao) {
  const double numero = TextoParaValor(romaneio, 0);
  // Returns quietly when there is nothing to report or the integration is not set up, so companies
  // that do not use it can still bill.
  if (!RomaneioPossuiReclassificacao(numero) || !RecursoIntegracaoConfigurado("VelmorraWebhooks", "Reclassificacao"))
    return;
  try {
    // Thrown inside the try block on purpose: an absent integration class is then reported with
    // the same prefix as a failed call, and stops the billing as well.
    if (!FabricaReclassificacaoFaturamento()) throw std::runtime_error(TextoFuncaoNaoDisponivel("Reclassificação"));
    std::unique_ptr<IReclassificacao> r = FabricaReclassificacaoFaturamento()();
    // The billing transaction stays open, with its rows locked, while the service answers, so the
    // limit bounds how long others may have to wait.
    r->TempoLimiteSegundos = kTempoLimiteWebhookSegundos;
    const std::string resposta = r->Post_Reclassificacao(romaneio, operacao, "FAT", "N");
    // Anything but exactly "OK" is a failure, and the reply itself becomes the text shown to the
    // user.
    if (resposta != "OK") throw std::runtime_error(resposta);
  } catch (const std::exception& e) {
    // The error is raised again and not just shown, so that faturar() rolls the run back.
    throw std::runtime_error(std::string("Erro ao comunicar com o WebHooks \r") + e.what());
  }
}

bool TF_Faturamento::GeraMdfeAutomatico(double codigoEmpresa) {
  // Looks for a carrier with the company's own tax number. Both sides are reduced to digits, so
  // "12.345/0001" and "123450001" match however they were typed.
  return !Primeiro(
              "SELECT /*PRG# 4405*/ 1 FROM TALVO_VEN.TRANSPORTADORA T"
              "  JOIN TALVO_FIS.EMPRESA E ON TALVO.SO_NUMERO(T.CGC) = TALVO.SO_NUMERO(E.CGC)"
              " WHERE E.CODIGO_EMPRESA = :EMPRESA AND NVL(T.GERA_MDFE_AUTOMATICO, 0) = 1",
              {{"EMPRESA", codigoEmpresa}})
              .IsNull();
}

// --- billing date -------------------------------------------------------------------------------

void TF_Faturamento::btn_abrirClick(ui::Component* /*sender*/) {
  const std::string dia = db::FormatDateTime("dd/mm/yyyy", DezeziDateTimeEdit3_new->Date());
  if (ui::MessageDlg("Deseja Abrir o Faturamento do dia " + dia + "?", ui::mtConfirmation, ui::mbYes | ui::mbNo) !=
      ui::mrYes)
    return;
  try {
    // The situation and counters are refreshed before the database call, so the form is up to date
    // even if the call fails, and the situation again afterwards to show its result.
    AtualizaSituacaoDataFaturamento();
    AtualizaPainel();
    Sessao().ExecuteWith(
        "BEGIN  TALVO_MAT.PKG_NOTA_SAIDA.ABRIR_DATA_FATURAMENTO(:CODIGO_EMPRESA, :DATA_FATURAMENTO); END;",
        {{"CODIGO_EMPRESA", EmpresaCombo()}, {"DATA_FATURAMENTO", DezeziDateTimeEdit3_new->Date()}});
    AtualizaSituacaoDataFaturamento();
  } catch (const ui::EAbort&) {
    throw;
  } catch (const std::exception& e) {
    // A failure is shown and not passed on, so the form stays usable and the date can be tried
    // again.
    ui::MessageDlg("Erro: " + std::string(e.what()), ui::mtInformation, ui::mbOK);
  }
}

void TF_Faturamento::btn_FecharClick(ui::Component* /*sender*/) {
  const std::string dia = db::FormatDateTime("dd/mm/yyyy", DezeziDateTimeEdit3_new->Date());
  if (ui::MessageDlg("Deseja Fechar o Faturamento do dia " + dia + "?", ui::mtConfirmation, ui::mbYes | ui::mbNo) !=
      ui::mrYes)
    return;
  try {
    AtualizaSituacaoDataFaturamento();
    AtualizaPainel();
    // Both dates are cut to the day, so an invoice issued at 17:40 is found for a date without a
    // time. Only invoices of the company chosen in the combo are counted.
    const double contingencia = Numero(Primeiro(
        "SELECT /*PRG# 4405*/ COUNT(*) FROM TALVO_MAT.NOTA_SAIDA NS"
        "  JOIN TALVO_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL"
        " WHERE NS.CODIGO_EMPRESA = :CODIGO_EMPRESA AND TRUNC(NS.DATA_SAIDA) = TRUNC(:DATA_FATURAMENTO)"
        "   AND NS.ORIGEM = 'A' AND NF.SITUACAO = 'P' AND NF.FORMA_EMISSAO IN (2, 3, 4, 5)",
        {{"CODIGO_EMPRESA", EmpresaCombo()}, {"DATA_FATURAMENTO", DezeziDateTimeEdit3_new->Date()}}));
    // Waiting contingency invoices do not forbid closing; they only bring up the question. With
    // none waiting, the second half of the condition is not evaluated and nothing is asked.
    if (contingencia > 0 &&
        ui::MessageDlg("Encontramos notas em contingência que não foram transmitidas ainda. Deseja continuar?",
                       ui::mtConfirmation, ui::mbYes | ui::mbNo) != ui::mrYes)
      return;
    Sessao().ExecuteWith(
        "BEGIN  TALVO_MAT.PKG_NOTA_SAIDA.FECHAR_DATA_FATURAMENTO(:CODIGO_EMPRESA, :DATA_FATURAMENTO); END;",
        {{"CODIGO_EMPRESA", EmpresaCombo()}, {"DATA_FATURAMENTO", DezeziDateTimeEdit3_new->Date()}});
    // Reached only after the date was closed; answering no above returns before it and leaves the
    // date as it was.
    AtualizaSituacaoDataFaturamento();
  } catch (const ui::EAbort&) {
    throw;
  } catch (const std::exception& e) {
    ui::MessageDlg("Erro: " + std::string(e.what()), ui::mtInformation, ui::mbOK);
  }
}
