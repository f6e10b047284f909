// The carrier e-mail after a load list's invoices are sent: the groups of ten
// invoices per load list and address, the template's marks, the load lists
// that take part, the carriers without template or address, and the same
// e-mail queued from "Reenvia Email" on the load-list page of both managers;
// the load lists handed to the trip-monitoring integration after a send.
#include <gtest/gtest.h>

#include "edoc/U_eDoc_EmailTransportadora.h"
#include "edoc/tests/NFeEventosTestSupport.h"
#include "platform/db/FormatFloat.h"

namespace edoc::test {
namespace {

// Runs the carrier mail against seeded tables and compares the run's log and the queued rows with
// exact texts. SetUp gives load list 10 a carrier with two addresses and a template, and the
// helpers add further carriers and invoices. Envia opens a selection of invoices and passes it to
// EnviarEmailTransportadora; Notificacoes then reads the queue back in id order, so rows must be
// seeded before the one and read after the other. Two tests reach the same mail through buttons of
// the load-list page. The last one installs a fake integration through a global factory and
// records which load lists are handed to it.
class EmailTransportadoraTeste : public EventosNFeTeste {
protected:
  void SetUp() override {
    EventosNFeTeste::SetUp();
    Sql("UPDATE TALVO_FIS.EMPRESA SET MAIL_FATURAMENTO_SAIDA = 'faturamento@frigorifico.test'");
    // The marks are written in upper, mixed and lower case on purpose: the tests expect
    // <SEQUENCIAL_ROMANEIO> in the subject and <sequencial_romaneio> in the text both to become
    // 10, so replacement must ignore case.
    Sql("INSERT INTO TALVO.AUTO_TEXTO (ID_AUTO_TEXTO, ID_PROCESSO_NOTIFICACAO, ASSUNTO, MENSAGEM) VALUES (50, 3, "
        "'Romaneio <SEQUENCIAL_ROMANEIO> - <Placa_Veiculo>', :m)",
        {{"m", "Prezada <razao_social_transportadora>, a <RAZAO_SOCIAL_EMPRESA> carregou no romaneio "
               "<sequencial_romaneio>:\r\n<lista_dados_notas>"}});
    // Two addresses, so each group of invoices is expected to queue two rows, in the order given
    // here.
    Transportadora(5, 1, 50, {"logistica@rapido.test", "sac@rapido.test"});
    Sql("UPDATE TALVO_VEN.ROMANEIO SET SEQUENCIAL_TRANSPORTADORA = 5, PLACA_VEICULO = 'ABC1D23' "
        "WHERE SEQUENCIAL_ROMANEIO = 10");
  }

  // Carrier `seq` (entity seq * 100) with its switch, template and e-mail addresses.
  void Transportadora(int seq, int enviar, int texto, const std::vector<std::string>& emails) {
    Sql("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, E_MAIL) VALUES (:e, 'Transportes', 'geral@rapido.test')",
        {{"e", seq * 100}});
    // A texto of 0 binds an empty db::Value in place of a template id, which is how the carrier
    // without template is made.
    Sql("INSERT INTO TALVO_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, ID_ENTIDADE, RAZAO_SOCIAL, "
        "ENVIAR_EMAIL_TRANSPORTADORA, ID_AUTO_TEXTO) VALUES (:s, :e, :n, :env, :t)",
        {{"s", seq}, {"e", seq * 100}, {"n", "Transportes Rápido " + std::to_string(seq)}, {"env", enviar},
         {"t", texto ? db::Value(texto) : db::Value()}});
    int n = 0;
    // Keys follow the carrier: carrier 5 gets 501, 502 and so on, carrier 6 starts at 601. They
    // stay distinct up to 100 addresses per carrier.
    for (const std::string& e : emails)
      Sql("INSERT INTO TALVO_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) "
          "VALUES (:k, :e, 'CO', :m)",
          {{"k", seq * 100 + ++n}, {"e", seq * 100}, {"m", e}});
  }
  // `quantas` invoices of load list `romaneio`, ids from `primeira`, in situation `situacao`.
  void Notas(int romaneio, int primeira, int quantas, const std::string& situacao = "A") {
    // The invoice number is the id plus 7000, so invoice 101 is number 7101; the message checks
    // search for these numbers.
    for (int i = 0; i < quantas; ++i) Nota(primeira + i, romaneio, 7000 + primeira + i, situacao);
  }

  // The run over the selection of the invoices `ids`; its log, one line each.
  std::string Envia(const std::vector<int>& ids) {
    // ids must hold at least one id, since an empty list would leave "IN ()" in the statement.
    std::string lista;
    for (int id : ids) lista += (lista.empty() ? "" : ",") + std::to_string(id);
    db::Query selecao(&DataModule_Library->Database1);
    // The order matters to the tests: with ids ascending, the last row is the highest id, and that
    // id is what they expect in CHAVE.
    selecao.SQL().SetText("SELECT ID_NOTA_FISCAL, SITUACAO, CODIGO_EMPRESA FROM TALVO_NFE.NOTA_FISCAL "
                          "WHERE ID_NOTA_FISCAL IN (" + lista + ") ORDER BY ID_NOTA_FISCAL");
    selecao.Open();
    std::string log;
    // A line in a colour other than black gets a "[cor] " prefix, so comparing the whole log also
    // proves that the lines, warnings included, come in black.
    EnviarEmailTransportadora(selecao, [&](const std::string& t, int cor) {
      log += (cor == clLogPreto ? "" : "[cor] ") + t + "\n";
    });
    return log;
  }

  struct Fila {
    std::string destinatario, assunto, mensagem, remetente, chave;
  };
  // Reads the queue in id order and checks on the way the columns that are the same for every
  // carrier message; the varying ones are returned for the test to compare.
  std::vector<Fila> Notificacoes() {
    db::Query q(&DataModule_Library->Database1);
    q.SQL().SetText(
        "SELECT DESTINATARIO, ASSUNTO, MENSAGEM, REMETENTE, CHAVE, ID_PROCESSO_NOTIFICACAO, TIPO, ENVIADO, TABELA, "
        "CODIGO_EMPRESA, CASE WHEN DATA_CRIACAO = TRUNC(SYSDATE) THEN 1 ELSE 0 END HOJE "
        "FROM TALVO.NOTIFICACAO ORDER BY ID_NOTIFICACAO");
    q.Open();
    std::vector<Fila> filas;
    for (q.First(); !q.Eof(); q.Next()) {
      EXPECT_EQ(q.FieldByName("ID_PROCESSO_NOTIFICACAO").AsInteger(), 3);
      // Joins five columns into one comparison: type "E", sent flag "0", the table name, company
      // "1" and "1" for a creation date equal to today at midnight. A DATA_CRIACAO with a time of
      // day would give 0 at the end and fail.
      EXPECT_EQ(q.FieldByName("TIPO").AsString() + q.FieldByName("ENVIADO").AsString() +
                    q.FieldByName("TABELA").AsString() + q.FieldByName("CODIGO_EMPRESA").AsString() +
                    q.FieldByName("HOJE").AsString(),
                "E0TALVO_NFE.NOTA_FISCAL11");
      filas.push_back({q.FieldByName("DESTINATARIO").AsString(), q.FieldByName("ASSUNTO").AsString(),
                       q.FieldByName("MENSAGEM").AsString(), q.FieldByName("REMETENTE").AsString(),
                       q.FieldByName("CHAVE").AsString()});
    }
    return filas;
  }
  static int Conta(const std::string& texto, const std::string& parte) {
    int n = 0;
    // The search resumes one character after the last match, not after its end, so overlapping
    // matches count too: "aa" is found twice in "aaa".
    for (size_t p = texto.find(parte); p != std::string::npos; p = texto.find(parte, p + 1)) ++n;
    return n;
  }
};

// 23 invoices split into groups of 10, 10 and 3; with two addresses that makes six rows, ordered
// by group first and address second. Row i therefore belongs to group i / 2 and address i % 2.
TEST_F(EmailTransportadoraTeste, TwentyThreeInvoicesGiveThreeMessagesPerAddress) {
  Notas(10, 101, 23);
  // Only one invoice is ticked: the e-mail lists the whole load list.
  const std::string log = Envia({105});
  // The log has one line per group, not per address: three lines for six queued rows.
  EXPECT_EQ(log,
            "Enviando e-mail para Transportadora ...\n"
            "E-mail do Romaneio (10) enviado para Transportadora (5).\n"
            "E-mail do Romaneio (10) enviado para Transportadora (5).\n"
            "E-mail do Romaneio (10) enviado para Transportadora (5).\n"
            "Envio de email para Transportadora finalizado.\n");
  const auto filas = Notificacoes();
  ASSERT_EQ(filas.size(), 6u);
  const std::vector<int> notas = {10, 10, 10, 10, 3, 3};
  for (size_t i = 0; i < filas.size(); ++i) {
    SCOPED_TRACE(i);
    const Fila& f = filas[i];
    EXPECT_EQ(f.destinatario, i % 2 == 0 ? "logistica@rapido.test" : "sac@rapido.test");
    EXPECT_EQ(f.remetente, "faturamento@frigorifico.test");
    EXPECT_EQ(f.assunto, "Romaneio 10 - ABC1D23");
    // The key is the ticked invoice, 105, although the message lists invoices 101 to 123.
    EXPECT_EQ(f.chave, "105");
    // rfind with position 0 can match only at the start, so this tests the prefix, with the marks
    // already replaced.
    EXPECT_EQ(f.mensagem.rfind("Prezada Transportes Rápido 5, a Frigorífico Teste Ltda carregou no romaneio 10:\r\n", 0),
              0u)
        << f.mensagem;
    EXPECT_EQ(Conta(f.mensagem, "     Nota: "), notas[i]);
    // Rows 0 to 3 are the first two groups, which have a further message after them; rows 4 and 5
    // close the list and must not end in the continuation mark.
    const bool continua = i < 4;
    // "CONTINUE..." has 11 characters; the size test comes first because on a shorter text the
    // subtraction would wrap and substr would throw.
    EXPECT_EQ(f.mensagem.size() >= 11 && f.mensagem.substr(f.mensagem.size() - 11) == "CONTINUE...", continua);
  }
  // The first invoice as the list writes it; the third message starts with the 21st invoice.
  const std::string data = db::FormatDateTime("dd/mm/yyyy", 46000);
  // Pins the layout to the character: decimal comma without padding zeros, a space after "Kg" and
  // an empty line closing the invoice's block.
  EXPECT_NE(filas[0].mensagem.find("     Pedido: 101\r\n     Nota: 7101\r\n     Data: " + data +
                                   "\r\n     Chave de Acesso: 50261211222333000181550010000071011000000010\r\n"
                                   "     Peso Bruto: 1234,5 Kg \r\n     Valor Total: R$ 1500,5\r\n\r\n"),
            std::string::npos)
      << filas[0].mensagem;
  // Row 4 is the third group at the first address. Its first invoice is 101 + 20 = 121, number
  // 7121; number 7120 closed the second group and must not be repeated.
  EXPECT_NE(filas[4].mensagem.find("     Nota: 7121\r\n"), std::string::npos);
  EXPECT_EQ(filas[4].mensagem.find("     Nota: 7120\r\n"), std::string::npos);
}

// Each load list differs from a working one in a single respect, so its log line or its silence
// points to one rule. The expected log runs from the highest load list to the lowest: 14, 13, 11,
// 10. Load lists 12 and 15 leave no line at all.
TEST_F(EmailTransportadoraTeste, WhichLoadListsAndCarriersGetAMessage) {
  // Load list 11 of the same carrier; 12 of a carrier switched off; 13 of a carrier without template;
  // 14 of a carrier without address; 15 with no authorised invoice.
  for (int r : {11, 12, 13, 14, 15}) Romaneio(r);
  Transportadora(6, 0, 50, {"nao@envia.test"});
  Transportadora(7, 1, 0, {"sem@texto.test"});
  Transportadora(8, 1, 50, {});
  // Load list 15 shares the working carrier 5, so only the situation of its invoice can keep it
  // out.
  Sql("UPDATE TALVO_VEN.ROMANEIO SET SEQUENCIAL_TRANSPORTADORA = 5 WHERE SEQUENCIAL_ROMANEIO IN (11, 15)");
  Sql("UPDATE TALVO_VEN.ROMANEIO SET SEQUENCIAL_TRANSPORTADORA = 6 WHERE SEQUENCIAL_ROMANEIO = 12");
  Sql("UPDATE TALVO_VEN.ROMANEIO SET SEQUENCIAL_TRANSPORTADORA = 7 WHERE SEQUENCIAL_ROMANEIO = 13");
  Sql("UPDATE TALVO_VEN.ROMANEIO SET SEQUENCIAL_TRANSPORTADORA = 8 WHERE SEQUENCIAL_ROMANEIO = 14");
  Notas(10, 101, 2);
  Notas(11, 201, 1);
  Notas(12, 301, 1);
  // Twelve invoices make two groups, and the missing template is reported once per group, hence
  // the repeated line for carrier 7.
  Notas(13, 401, 12);
  Notas(14, 501, 1);
  Notas(15, 601, 1, "D");
  const std::string log = Envia({101, 201, 301, 401, 501, 601});
  EXPECT_EQ(log,
            "Enviando e-mail para Transportadora ...\n"
            "Nenhum e-mail da Transportadora (8) configurado!\n"
            "Texto de E-mail da Transportadora (7) não configurado!\n"
            "Texto de E-mail da Transportadora (7) não configurado!\n"
            "E-mail do Romaneio (11) enviado para Transportadora (5).\n"
            "E-mail do Romaneio (10) enviado para Transportadora (5).\n"
            "Envio de email para Transportadora finalizado.\n");
  const auto filas = Notificacoes();
  // Load lists 11 and 10 with two addresses each: rows 0 and 1 are load list 11, rows 2 and 3 load
  // list 10.
  ASSERT_EQ(filas.size(), 4u);
  // Load list 11 has no plate, so the mark is replaced by nothing and the subject ends after the
  // dash and space.
  EXPECT_EQ(filas[0].assunto, "Romaneio 11 - ");
  EXPECT_EQ(Conta(filas[0].mensagem, "     Nota: "), 1);
  EXPECT_EQ(filas[2].assunto, "Romaneio 10 - ABC1D23");
  EXPECT_EQ(Conta(filas[2].mensagem, "     Nota: "), 2);
  // The key is the selection's last invoice, whichever load list the message is about.
  EXPECT_EQ(filas[0].chave, "601");
}

// The carrier, template and addresses are all in place here, so the situation alone stops the run,
// and it must do so before the opening log line is written.
TEST_F(EmailTransportadoraTeste, ASelectionWithoutAuthorisedInvoiceQueuesAndLogsNothing) {
  Notas(10, 101, 3, "D");
  EXPECT_EQ(Envia({101, 102, 103}), "");
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO.NOTIFICACAO"), 0);
}

TEST_F(EmailTransportadoraTeste, ReenviaEmailOnTheLoadListPageQueuesTheCarrierMailOnBothManagers) {
  Notas(10, 101, 2);
  for (Tela t : {Tela::Nativa, Tela::Servico}) {
    SCOPED_TRACE(NomeTela(t));
    UsaTela(t);
    // Both managers run in the same test, so the first one's rows are removed; otherwise the
    // second turn would count four messages instead of two.
    Sql("DELETE FROM TALVO.NOTIFICACAO");
    Sql("DELETE FROM TALVO.CLAUSULA_IN");
    // The answer must be registered before the click that raises the question. It is "No":
    // declining to resend the invoice mail must not hold back the carrier's.
    messages->ExpectDlg("Deseja reenviar o email da nota Fiscal eletrônica?", ui::mtConfirmation, ui::mbYesNo,
                        ui::mrNo);
    NaTela([](TF_eDoc_Frame* f) { f->btnReenvia->Click(); });
    EXPECT_NE(log_.find("Enviando e-mail para Transportadora ...\n"
                        "E-mail do Romaneio (10) enviado para Transportadora (5).\n"
                        "Envio de email para Transportadora finalizado.\n"),
              std::string::npos)
        << log_;
    EXPECT_EQ(Notificacoes().size(), 2u);
  }
}

TEST_F(EmailTransportadoraTeste, EnviaOnTheLoadListPageMailsTheCarrierOfTheAuthorisedNotes) {
  NotaEnviavel(101, 7101);
  NotaEnviavel(102, 7102);
  auto* f = Nativo();
  f->spdNFe->LoadConfig(ini_);
  const std::string log = EnviaNa(f);
  // Stops the test here if the send failed, because the carrier mail takes authorised invoices and
  // the later checks would only hide the cause.
  ASSERT_EQ(Coluna(101, "SITUACAO"), "A") << log;
  EXPECT_NE(log.find("Enviando e-mail para Transportadora ...\n"
                     "E-mail do Romaneio (10) enviado para Transportadora (5).\n"
                     "Envio de email para Transportadora finalizado.\n"),
            std::string::npos)
      << log;
  const auto filas = Notificacoes();
  ASSERT_EQ(filas.size(), 2u);
  EXPECT_EQ(Conta(filas[0].mensagem, "     Nota: "), 2);
  EXPECT_EQ(filas[0].chave, "102");
}

// The integration screen as a fake: what it was given, and a reply per load list.
class IntegracaoFalsa : public IIntegracaoMonitoramentoViagens {
public:
  // The call list belongs to the test and must outlive the fake; the factory builds a new fake
  // whenever it is called, so calls kept inside one would be lost with it.
  explicit IntegracaoFalsa(std::vector<std::string>* chamadas) : chamadas_(chamadas) {}
  // The load list number picks the reply: 31 throws, 32 returns a refusal with its reason, the
  // others succeed. The call is recorded first, so 31 still shows in the list.
  Resultado EnviaIntegracao(int empresa, int romaneio) override {
    chamadas_->push_back(std::to_string(empresa) + "/" + std::to_string(romaneio));
    if (romaneio == 31) throw std::runtime_error("serviço fora do ar");
    return {romaneio != 32, romaneio == 32 ? "Viagem sem veículo" : "Viagem " + std::to_string(romaneio) + " faturada"};
  }

private:
  std::vector<std::string>* chamadas_;
};

TEST_F(EmailTransportadoraTeste, TheMonitoringHandOffTakesTheLoadListsReadyForIt) {
  // Has no WHERE, so it must run before company 3's row is inserted, or that row's layout 'X'
  // would be overwritten.
  Sql("UPDATE TALVO_VEN.PARAMETROS SET UTILIZA_MONITORAMENTO_VIAGEM = 1, LAYOUT_INTEGRACAO = 'T'");
  // 20 sent; 21 a transfer under master 20; 22 with a pending invoice; 23 already monitored ("E");
  // 24 with status 0; 25 of a company whose layout is another; 31 fails; 32 is not billed.
  Sql("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (3, 'Outra')");
  Sql("INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_MONITORAMENTO_VIAGEM, LAYOUT_INTEGRACAO) "
      "VALUES (3, 1, 'X')");
  for (int r : {20, 21, 22, 23, 24, 31, 32}) Romaneio(r);
  Romaneio(25, 3);
  // Load list 21 is handed over under its master's number, which is why 20 appears twice in the
  // expected calls and 21 never does.
  Sql("UPDATE TALVO_VEN.ROMANEIO SET TRANSBORDO_CARGA = 1, SEQUENCIAL_ROMANEIO_MESTRE = 20 WHERE SEQUENCIAL_ROMANEIO = 21");
  Sql("UPDATE TALVO_VEN.ROMANEIO SET STATUS_MONITORAMENTO = 'E' WHERE SEQUENCIAL_ROMANEIO = 23");
  Sql("UPDATE TALVO_VEN.ROMANEIO SET STATUS_MONITORAMENTO = '0' WHERE SEQUENCIAL_ROMANEIO = 24");
  for (int r : {20, 21, 22, 23, 24, 25, 31, 32}) {
    Notas(r, r * 10, 1);
    Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET SITUACAO = :s WHERE SEQUENCIAL_ROMANEIO = :r",
        {{"s", r == 22 ? "G" : "I"}, {"r", r}});
    Lista(r);
  }
  std::vector<std::string> chamadas;
  // The lambda holds a reference to the local chamadas, so the factory must be cleared before this
  // test returns.
  FabricaIntegracaoMonitoramentoEdoc() = [&] { return std::make_unique<IntegracaoFalsa>(&chamadas); };
  std::string log;
  EnviaIntegracaoMonitoramentoRomaneios(1, [&](const std::string& t, int cor) {
    log += (cor == clLogVermelho ? "[red] " : cor == clLogVerde ? "[green] " : "") + t + "\n";
  });
  // Clearing the factory also sets up the second half of the test, which runs with no integration
  // installed.
  FabricaIntegracaoMonitoramentoEdoc() = nullptr;
  EXPECT_EQ(chamadas, (std::vector<std::string>{"1/20", "1/20", "1/24", "1/31", "1/32"}));
  // The exception's text ends up in 31's red line and the run goes on to 32, so one failing load
  // list does not stop the next. A refusal gives one red line with its reason, a success two green
  // ones.
  EXPECT_EQ(log,
            "Iniciando Integração\n"
            " \n[green] Envio da Integração Concluída!\n[green] Viagem 20 faturada\n"
            " \n[green] Envio da Integração Concluída!\n[green] Viagem 20 faturada\n"
            " \n[green] Envio da Integração Concluída!\n[green] Viagem 24 faturada\n"
            " \n[red] Falha ao enviar o integração da Viagem Monitoramento do Romaneio: 31. Erro: serviço fora do ar\n"
            " \n[red] Erro: Viagem sem veículo\n");

  // Without the integration installed each load list says so.
  log.clear();
  // Keeps 24 alone in the list, so the second log has a single block; it is taken again although
  // the first run already sent it.
  Sql("DELETE FROM TALVO.CLAUSULA_IN WHERE NUMERO <> 24");
  EnviaIntegracaoMonitoramentoRomaneios(1, [&](const std::string& t, int) { log += t + "\n"; });
  EXPECT_EQ(log, "Iniciando Integração\n \nFalha ao enviar o integração da Viagem Monitoramento do Romaneio: 24. "
                 "Erro: A função \"Integração Monitoramento de Viagens\" ainda não está disponível nesta versão do "
                 "sistema.\n");
}

}  // namespace
}  // namespace edoc::test
