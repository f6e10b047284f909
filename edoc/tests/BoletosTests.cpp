// The money side of a send on both managers: the slips of the processed
// invoices routed by the default account's remittance type to receivables'
// bank-slip form or to the slip-registration client (both recorders here),
// the nosso-número generation before a registration, the title query's
// blocks per page, Supplier Pay through TALVO_VEN.PKG_SUPPLIER_PAY and the
// card pre-authorisations through a fake payment-link checkout.
#include <gtest/gtest.h>

#include <cmath>

#include "edoc/U_eDoc_Boletos.h"
#include "edoc/U_eDocDocumentos.h"
#include "edoc/tests/NFeEventosTestSupport.h"
#include "foundation/U_TALVO_Telas.h"

namespace edoc::test {
namespace {

// What the neighbours were asked.
struct Registro {
  // formas counts forms created, geracoes the generation runs and abertos the stored slips opened.
  // They differ: opening a stored slip creates a form without a generation run.
  int formas = 0, geracoes = 0, abertos = 0;
  // resultado is an input among the records: what the fake form answers to a generation run. Its
  // default is success, and resetting the struct brings that back.
  bool apenasSeNaoExistir = false, resultado = true;
  documentos::TOperacaoBoleto operacao = documentos::opVisualizar;
  // The contents of keys 7 and 9 as they were during the run. They have to be copied then, because
  // the tests find both keys empty afterwards.
  std::string chave7, chave9, abertoTitulo;
  // Registration: the titles with their nosso número, then what was fetched and printed.
  std::vector<std::string> registrados;
  std::string consultados, impressos, origem;
};

// Stands in for the bank-slip form. It writes into the fixture's Registro by reference, so the
// record outlives the form, which the code under test creates and destroys.
class FormaBoletos : public documentos::BoletosNotas {
public:
  FormaBoletos(Registro& r, std::function<std::string(int)> chave) : r_(r), chave_(std::move(chave)) { ++r_.formas; }
  bool VisualizaDuplicatas() override { return false; }
  void VisualizaBoletos() override {}
  void EnviaBoletoApenasSeNaoExistir(bool apenas) override { r_.apenasSeNaoExistir = apenas; }
  // Checks the two flags that do not vary between the tests and records what does. The keys are
  // read here, while the caller still has them filled.
  bool GerenciarGeracaoBoleto(documentos::TOperacaoBoleto operacao, bool enviar, bool somenteLinha) override {
    ++r_.geracoes;
    r_.operacao = operacao;
    EXPECT_TRUE(enviar);
    EXPECT_FALSE(somenteLinha);
    r_.chave7 = chave_(7);
    r_.chave9 = chave_(9);
    return r_.resultado;
  }
  // Records which stored slip was opened; the title id arrives as a double and is kept as text,
  // such as "1011".
  bool ImprimeBoletoGerado(double titulo, bool visualizar) override {
    ++r_.abertos;
    EXPECT_TRUE(visualizar);
    r_.abertoTitulo = db::FormatNumber(titulo);
    return true;
  }

private:
  Registro& r_;
  std::function<std::string(int)> chave_;
};

// Joins a column over the whole data set, as in "1011,1012"; no rows give an empty text. It moves
// the cursor and leaves it on the first row, so it must not be called from inside a loop over the
// same data set.
std::string Valores(db::DataSet& q, const std::string& coluna) {
  std::string s;
  for (q.First(); !q.Eof(); q.Next()) s += (s.empty() ? "" : ",") + q.FieldByName(coluna).AsString();
  q.First();
  return s;
}

// Stands in for the registration client. Inclusion, query and printing are recorded separately,
// because the two screens are expected to differ in the last of them.
class RegistroFake : public boletos::RegistroBoletos {
public:
  explicit RegistroFake(Registro& r) : r_(r) {}
  void IncluirBoletos(db::DataSet& titulos, db::DataSet& observacao, ui::RichLog* log) override {
    EXPECT_NE(log, nullptr);
    for (titulos.First(); !titulos.Eof(); titulos.Next()) {
      // The remark is read again for the title the loop stands on; without reopening, the rows of
      // an earlier title could be recorded for a later one.
      observacao.Close();
      observacao.Open();
      // One text per title: id, bank number, bank code, remark, as in "1011:9001:237:" and the
      // remark. Tests cut it at the last colon or after four characters, so the order of the parts
      // matters to them.
      r_.registrados.push_back(titulos.FieldByName("SEQUENCIAL_TITULO_RECEBER").AsString() + ":" +
                               titulos.FieldByName("NUMERO_TITULO_BANCO").AsString() + ":" +
                               titulos.FieldByName("CODIGO_BANCO").AsString() + ":" +
                               (observacao.IsEmpty() ? "" : observacao.FieldByName("OBSERVACAO_BOLETO").AsString()));
    }
  }
  void ConsultarBoletos(db::DataSet& titulos, const std::string& modulo, const std::string& origem) override {
    r_.consultados = Valores(titulos, "SEQUENCIAL_TITULO_RECEBER");
    r_.origem = modulo + "/" + origem;
  }
  void ImprimirBoletos(db::DataSet& titulos, const std::string& acao) override {
    r_.impressos = acao + " " + Valores(titulos, "SEQUENCIAL_TITULO_RECEBER");
  }

private:
  Registro& r_;
};

// The payment-link checkout: each order's answers, and the calls it got.
class CheckoutFake : public boletos::CheckoutCartao {
public:
  // The maps and the call list belong to the fixture and are held by reference, so calls stay
  // readable after the checkout is destroyed.
  CheckoutFake(std::map<std::string, std::string>& consulta, std::map<std::string, std::string>& captura,
               std::vector<std::string>& chamadas)
      : consulta_(consulta), captura_(captura), chamadas_(chamadas) {}
  std::string ConsultarPagamentoCheckoutOrderNumber(const std::string& pedido, std::string& resposta) override {
    chamadas_.push_back("consulta " + pedido);
    resposta = "{}";
    // An order without a scripted answer is accepted. Asking count() first keeps operator[] from
    // adding an empty answer to the test's map.
    return consulta_.count(pedido) ? consulta_[pedido] : "OK";
  }
  std::string CapturarTransacao(const std::string& pedido, std::string& resposta) override {
    chamadas_.push_back("captura " + pedido);
    resposta = "{}";
    return captura_.count(pedido) ? captura_[pedido] : "OK";
  }

private:
  std::map<std::string, std::string>& consulta_;
  std::map<std::string, std::string>& captura_;
  std::vector<std::string>& chamadas_;
};

// Sets up one slip account, the slip and card-link payment kinds and the credit-analysis type, and
// replaces the three outside collaborators with recorders. Tests add notes, titles and orders, run
// a page through NaSelecao or NaTela, then read the records and the log.
class Boletos : public EventosNFeTeste {
protected:
  void SetUp() override {
    EventosNFeTeste::SetUp();
    Sql("INSERT INTO TALVO_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, TIPO, DESCRICAO) VALUES (2, 'CO', 'BOLETO')");
    Sql("INSERT INTO TALVO_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, TIPO, DESCRICAO, TIPO_INTEGRACAO_API) "
        "VALUES (5, 'CT', 'CARTAO LINK', 1)");
    Sql("INSERT INTO TALVO_FIN.BANCO (CODIGO_BANCO, NOME, SEQUENCIAL_CONTA_CORRENTE, OBSERVACAO_BOLETO) "
        "VALUES (237, 'Bradesco', 50, 'Não receber após o vencimento')");
    // NOSSO_NUMERO_INI 101 is where generated bank numbers start, so the tests expect 101 for the
    // first title and 102 for the second.
    Sql("INSERT INTO TALVO_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, CODIGO_EMPRESA, NUMERO_CONTA, "
        "DIGITO, NOME, NOSSO_NUMERO_INI) VALUES (50, 237, 1, '12345', '6', 'Cobrança Bradesco', 101)");
    Sql("INSERT INTO TALVO_FIN.HOMOLOGACAO_BOLETO (ID_ESPECIE_COBRANCA, SEQUENCIAL_CONTA_CORRENTE, HOMOLOGADO) "
        "VALUES (2, 50, 1)");
    Sql("INSERT INTO TALVO_FIN.TIPO_ANALISE_CREDITO (ID_TIPO_ANALISE_CREDITO, DESCRICAO) VALUES (2, 'SUPPLIER PAY')");
    Romaneio(11);
    // Each Define call installs a factory and returns the one it replaces, kept for TearDown. The
    // lambdas capture this, so they must not stay installed once the fixture is gone.
    formaAnterior_ = documentos::DefineBoletos([this](ui::Component*, double) {
      return std::make_unique<FormaBoletos>(r, [this](int k) { return Chave(k); });
    });
    registroAnterior_ = boletos::DefineRegistroBoletos([this] { return std::make_unique<RegistroFake>(r); });
    checkoutAnterior_ = boletos::DefineCheckoutCartao([this] {
      // Counted at creation, so a test can show that no checkout was even built, and that two
      // captures share one.
      ++checkouts;
      return std::make_unique<CheckoutFake>(consulta, captura, chamadas);
    });
  }
  void TearDown() override {
    // The earlier factories go back before the base fixture is taken down, since the installed
    // ones refer to this object.
    documentos::DefineBoletos(formaAnterior_);
    boletos::DefineRegistroBoletos(registroAnterior_);
    boletos::DefineCheckoutCartao(checkoutAnterior_);
    EventosNFeTeste::TearDown();
  }

  // One slip title of the note, on the account's bank (title id = 10 * note + n).
  void Titulo(int nota, int n, const std::string& nosso = ".") {
    // Note 101 with n = 1 gives title 1011. The ids stay distinct while n is below 10; n = 10
    // would give 1020, which belongs to note 102.
    const int t = nota * 10 + n;
    // An empty nosso is stored as NULL, while the default "." is stored as it stands. Both mean
    // "no bank number yet" to the numbering before a registration.
    Sql("INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, "
        "CODIGO_CLIENTE, SEQUENCIAL_NOTA_SAIDA, ID_ESPECIE_COBRANCA, CODIGO_BANCO, SEQUENCIAL_CONTA_CORRENTE, VALOR, "
        "DATA_EMISSAO, DATA_VENCIMENTO, NUMERO_TITULO_BANCO) VALUES (:t, 1, :num, 7, :n, 2, 237, 50, 750.25, :de, "
        ":dv, :nn)",
        {{"t", t}, {"num", std::to_string(nota) + "/" + std::to_string(n)}, {"n", nota}, {"de", 46000.0},
         {"dv", 46030.0},
         {"nn", nosso.empty() ? db::Value() : db::Value(nosso)}});
    // The link between title and note, which reuses the title's id as its own key.
    Sql("INSERT INTO TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO_TITULO_RECEB, "
        "SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) VALUES (:t, :t, :n)",
        {{"t", t}, {"n", nota}});
  }
  // An empty argument is stored as NULL. There is no WHERE, so the setting reaches the whole
  // table, and LimpaNotas does not undo it: it lasts for the rest of the test.
  void Conta(const std::string& tipoRemessa, const std::string& idPlugBoleto) {
    Sql("UPDATE TALVO_FIN.CONTA_CORRENTE SET TIPO_REMESSA = :t, ID_CONTA_PLUGBOLETO = :p",
        {{"t", tipoRemessa.empty() ? db::Value() : db::Value(tipoRemessa)},
         {"p", idPlugBoleto.empty() ? db::Value() : db::Value(idPlugBoleto)}});
  }
  // The note's order financed by Supplier Pay (client form 2).
  void Supplier(int nota, double autorizado = 5000, double validade = 99999.0) {
    // The client form is changed for all clients, whereas the authorisation below is written to
    // one order. A note without this call is therefore still unfinanced, as the cancellation test
    // needs.
    Sql("UPDATE TALVO_FIN.CLIENTE SET FORMA_ANALISE_CREDITO = 2");
    Sql("UPDATE TALVO_VEN.PEDIDO SET SUPPLIER_CODIGO_TRANSACAO = :c, SUPPLIER_VALOR_AUTORIZADO = :v, "
        "SUPPLIER_VALIDADE_AUTORIZACAO = :d WHERE SEQUENCIAL_PEDIDO = :id",
        {{"c", "SP-" + std::to_string(nota)}, {"v", autorizado}, {"d", validade}, {"id", nota}});
  }
  // The note's order paid through the payment link, with its newest billing-query row.
  void Cartao(int nota, int status, double valor, double vigencia) {
    // Orders are addressed by the note's number, so these helpers count on an order carrying the
    // same id as its note.
    Sql("UPDATE TALVO_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = 5 WHERE SEQUENCIAL_PEDIDO = :id", {{"id", nota}});
    // An older row that the newest one supersedes.
    Sql("INSERT INTO TALVO_VEN.HISTORICO_TRANSACAO_CARTAO (ID_HISTORICO_TRANSACAO_CARTAO, SEQUENCIAL_PEDIDO, VALOR, "
        "OPERACAO, DATA, VIGENCIA_AUTORIZACAO, STATUS) VALUES (:h, :id, 99999, 'F', :d, :vig, 7)",
        {{"h", nota * 10}, {"id", nota}, {"d", 46000.0}, {"vig", 99999.0}});
    // For note 101 the rows are 1010 and 1011, a day apart. The older one has status 7, a huge
    // value and a late validity, so it would pass the checks: code that picked it would let the
    // refused cases through.
    Sql("INSERT INTO TALVO_VEN.HISTORICO_TRANSACAO_CARTAO (ID_HISTORICO_TRANSACAO_CARTAO, SEQUENCIAL_PEDIDO, VALOR, "
        "OPERACAO, DATA, VIGENCIA_AUTORIZACAO, STATUS) VALUES (:h, :id, :v, 'F', :d, :vig, :s)",
        {{"h", nota * 10 + 1}, {"id", nota}, {"v", valor}, {"d", 46001.0}, {"vig", vigencia}, {"s", status}});
  }
  // The lines of the log in red, one per line.
  static std::string Vermelhas(TF_eDoc_Frame* f) {
    // Picks lines by exact colour and skips empty ones, each ended by a line break. Comparing the
    // whole result with "" thus also proves that no error was logged.
    std::string s;
    const auto linhas = f->RichProgresso->Lines();
    for (int i = 0; i < static_cast<int>(linhas.size()); ++i)
      if (f->RichProgresso->LineColor(i) == QColor(255, 0, 0) && !linhas[static_cast<size_t>(i)].empty())
        s += linhas[static_cast<size_t>(i)] + "\n";
    return s;
  }
  static std::string Verdes(TF_eDoc_Frame* f) {
    std::string s;
    const auto linhas = f->RichProgresso->Lines();
    for (int i = 0; i < static_cast<int>(linhas.size()); ++i)
      if (f->RichProgresso->LineColor(i) == QColor(0, 128, 0) && !linhas[static_cast<size_t>(i)].empty())
        s += linhas[static_cast<size_t>(i)] + "\n";
    return s;
  }
  // The load-list page with every note ticked: the selection, then `acao`.
  void NaSelecao(const std::function<void(TF_eDoc_Frame*)>& acao) {
    // selecionarNFe comes first because the actions work on Q_NFeSelecionada. The coloured lines
    // are copied inside the callback, while the frame is still there to be read.
    NaTela([&](TF_eDoc_Frame* f) {
      f->selecionarNFe();
      acao(f);
      vermelhas_ = Vermelhas(f);
      verdes_ = Verdes(f);
    });
  }
  void AposEnvio() {
    NaSelecao([](TF_eDoc_Frame* f) { f->BoletosAposEnvio(f->Q_NFeSelecionada); });
  }
  void LimpaNotas() {
    // Lets the loops use the same note and title ids again in each case. CLAUSULA_IN goes too, so
    // no selection keys carry over.
    for (const char* t : {"TALVO.CLAUSULA_IN", "TALVO_NFE.NOTA_FISCAL", "TALVO_MAT.NOTA_SAIDA", "TALVO_VEN.PEDIDO",
                          "TALVO_FIN.TITULO_RECEBER", "TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER",
                          "TALVO_VEN.HISTORICO_TRANSACAO_CARTAO"})
      Sql(std::string("DELETE FROM ") + t);
    // Resets the recorder and with it resultado, back to true. The checkout's counter, answers and
    // calls are not touched; a test that loops over them clears them itself.
    r = {};
  }

  Registro r;
  int checkouts = 0;
  std::map<std::string, std::string> consulta, captura;
  std::vector<std::string> chamadas;
  std::string vermelhas_, verdes_;

private:
  documentos::CriaBoletosFn formaAnterior_;
  boletos::CriaRegistroFn registroAnterior_;
  boletos::CriaCheckoutFn checkoutAnterior_;
};

// --- slips after a send -------------------------------------------------------------------------

TEST_F(Boletos, TheDefaultAccountRoutesTheSlipsOfTheSentInvoices) {
  // caminho is the expected route. The two screens share the table because the same account can
  // lead to different routes: with an account id and no type, the native screen would register
  // while the service one opens the form.
  struct Caso {
    const char* nome;
    Tela tela;
    const char* tipo;
    const char* idConta;
    const char* caminho;  // "registro", "forma" or "nada"
  };
  // The lower-case "pa" shows that the type is compared without regard to case. "XX" shows that an
  // unknown type is skipped, not sent to the form as an empty one is.
  const Caso casos[] = {
      {"an account of the registration service, whatever its type", Tela::Nativa, "SM", "conta-77", "registro"},
      {"PM", Tela::Nativa, "PM", "", "registro"},
      {"PA", Tela::Nativa, "pa", "", "registro"},
      {"no type: the bank-slip form", Tela::Nativa, "", "", "forma"},
      {"another type: neither", Tela::Nativa, "XX", "", "nada"},
      {"the service screen knows no registration accounts", Tela::Servico, "", "conta-77", "forma"},
      {"the service screen never routes PG", Tela::Servico, "PG", "", "nada"},
      {"the service screen registers PM", Tela::Servico, "PM", "", "registro"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    LimpaNotas();
    UsaTela(c.tela);
    Conta(c.tipo, c.idConta);
    Nota(101, 10, 7001, "A");
    Titulo(101, 1, "9001");
    AposEnvio();
    // The route is told by geracoes and not by formas: after a registration the native screen
    // creates a form too, just to open the stored slip. Registration is looked at first.
    const std::string caminho = !r.registrados.empty() ? "registro" : r.geracoes ? "forma" : "nada";
    EXPECT_EQ(caminho, c.caminho);
    // Even the case that routes nowhere leaves no error in the log.
    EXPECT_EQ(vermelhas_, "");
    if (std::string(c.caminho) == "registro") {
      // The title has its own number 9001, so no number is generated and it must arrive unchanged.
      EXPECT_EQ(r.registrados, std::vector<std::string>{"1011:9001:237:Não receber após o vencimento"});
      EXPECT_EQ(r.consultados, "1011");
      EXPECT_EQ(r.origem, "GESTAO_VENDAS/E-DOC");
      // The native screen opens the first title's stored slip; the service prints the batch.
      if (c.tela == Tela::Nativa) {
        EXPECT_EQ(r.abertoTitulo, "1011");
        EXPECT_EQ(r.impressos, "");
      } else {
        EXPECT_EQ(r.abertos, 0);
        EXPECT_EQ(r.impressos, "Print 1011");
      }
      // The selection keys have to be empty again after the run, or the ids would remain for the
      // next one.
      EXPECT_EQ(Chave(9) + Chave(10) + Chave(12) + Chave(13), "");
    }
  }
}

TEST_F(Boletos, TheFormSendsOrResendsByTheFirstInvoicesDigitableLine) {
  struct Caso {
    const char* nome;
    const char* linha101;
    const char* linha102;
    documentos::TOperacaoBoleto operacao;
  };
  // The first invoice decides for the whole run: a line on 101 makes it a resend although 102 has
  // none, and a line on 102 alone leaves it a first send.
  const Caso casos[] = {
      {"no line", nullptr, nullptr, documentos::opEnviar},
      {"the first has one", "23790.00000 00000.000000", nullptr, documentos::opReenviar},
      {"only the second has one", nullptr, "23790.00000 00000.000000", documentos::opEnviar},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    LimpaNotas();
    Nota(101, 10, 7001, "A");
    Nota(102, 10, 7002, "A");
    // A note that did not come back authorised has no slip.
    Nota(103, 10, 7003, "P");
    for (int n : {101, 102, 103}) Titulo(n, 1);
    // Distinct creation dates, 46101 to 46103, fix which invoice is the first. With equal dates
    // the expected operation would depend on the order the rows happen to come in.
    for (int n : {101, 102, 103})
      Sql("UPDATE TALVO_NFE.NOTA_FISCAL SET DATA_CRIACAO = :d WHERE ID_NOTA_FISCAL = :n", {{"d", 46000.0 + n}, {"n", n}});
    Sql("UPDATE TALVO_NFE.NOTA_FISCAL SET LINHA_DIGITAVEL = :l WHERE ID_NOTA_FISCAL = 101",
        {{"l", c.linha101 ? db::Value(c.linha101) : db::Value()}});
    Sql("UPDATE TALVO_NFE.NOTA_FISCAL SET LINHA_DIGITAVEL = :l WHERE ID_NOTA_FISCAL = 102",
        {{"l", c.linha102 ? db::Value(c.linha102) : db::Value()}});
    AposEnvio();
    // Two invoices, but a single form and a single run: they are passed together through key 7.
    EXPECT_EQ(r.formas, 1);
    EXPECT_EQ(r.geracoes, 1);
    EXPECT_EQ(r.operacao, c.operacao);
    EXPECT_TRUE(r.apenasSeNaoExistir);
    EXPECT_EQ(r.chave7, "101,102");
    // The form works on every invoice of the page's load lists.
    EXPECT_EQ(r.chave9, "101,102,103");
    EXPECT_EQ(verdes_, "Geração dos Boletos Concluída...\n");
    EXPECT_EQ(Chave(7) + Chave(9), "");
  }
  // A failed run is said in red.
  LimpaNotas();
  // resultado is set after LimpaNotas, which would otherwise turn it back to true.
  Nota(101, 10, 7001, "A");
  Titulo(101, 1);
  r.resultado = false;
  AposEnvio();
  EXPECT_EQ(vermelhas_, "Falha no Envio dos Boletos!\n");
}

TEST_F(Boletos, TitlesWithoutBankNumberGetOneBeforeRegistrationAndAFailureIsLoggedInRed) {
  // Set once for the whole loop, as LimpaNotas leaves accounts alone.
  Conta("PM", "");
  struct Caso {
    const char* nome;
    const char* primeiro;
    const char* segundo;
    double fimFaixa;  // 0: no range end
    std::vector<std::string> registrados;
    const char* vermelhas;
  };
  // Kept in a variable of its own because the table stores a pointer into it through c_str(); a
  // temporary would be gone before the loop reads it.
  const std::string faixa =
      "Problemas ao gerar o nosso número do título 1012: A faixa de nosso-número da conta corrente "
      "12345-6 (Cobrança Bradesco) acabou (limite 101)! Entre em contato com o banco para obter uma nova faixa.\n";
  // The first title decides whether numbers are generated: with 5555 there, the second goes out
  // still holding ".". In the last case the range starts and ends at 101, so title 1011 takes 101,
  // title 1012 gets the error and is registered with ".".
  const std::vector<Caso> casos = {
      {"\".\" numbers every title", ".", ".", 0, {"1011:101:237", "1012:102:237"}, ""},
      {"an empty first number too", "", ".", 0, {"1011:101:237", "1012:102:237"}, ""},
      {"a first title with its number: nothing generated", "5555", ".", 0, {"1011:5555:237", "1012:.:237"}, ""},
      {"past the range: said in red, the rest goes on", ".", ".", 101, {"1011:101:237", "1012:.:237"},
       faixa.c_str()},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    LimpaNotas();
    // Clears the bank's last number, so that each case starts again from the account's first
    // number, 101, and not from where the case before stopped.
    Sql("UPDATE TALVO_FIN.BANCO SET NUMERO_BOLETO = NULL");
    // A fimFaixa of 0 becomes NULL, a range without an end.
    Sql("UPDATE TALVO_FIN.CONTA_CORRENTE SET NOSSO_NUMERO_FIM = :f",
        {{"f", c.fimFaixa > 0 ? db::Value(c.fimFaixa) : db::Value()}});
    Nota(101, 10, 7001, "A");
    Titulo(101, 1, c.primeiro);
    Titulo(101, 2, c.segundo);
    AposEnvio();
    std::vector<std::string> semObservacao;
    // Cuts the remark off at the last colon: "1011:101:237:" and the remark becomes
    // "1011:101:237". This relies on the remark having no colon of its own.
    for (const std::string& t : r.registrados) semObservacao.push_back(t.substr(0, t.rfind(':')));
    EXPECT_EQ(semObservacao, c.registrados);
    // What the registration received is what the titles keep.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO_FIN.TITULO_RECEBER WHERE NUMERO_TITULO_BANCO = '101'"),
              c.registrados[0] == "1011:101:237" ? 1 : 0);
    // The second title's failure is logged, yet both titles were registered above: the error does
    // not stop the run.
    EXPECT_EQ(vermelhas_, c.vermelhas);
  }
}

TEST_F(Boletos, TheTitleQueryKeepsOneOrderingAndFiltersByThePageShown) {
  Conta("PM", "");
  // Load list 11 is grouped under 10: its invoice counts on 10's page.
  Sql("UPDATE TALVO_VEN.ROMANEIO SET SEQUENCIAL_ROMANEIO_MESTRE = 10 WHERE SEQUENCIAL_ROMANEIO = 11");
  Nota(101, 10, 7001, "A");
  Nota(102, 10, 7002, "A");
  Nota(103, 11, 7003, "A");
  Romaneio(12);
  Nota(104, 12, 7004, "A");
  // Real numbers such as "9101" keep the numbering out of this test, whose subject is which titles
  // are selected and in what order.
  for (int n : {101, 102, 103, 104}) Titulo(n, 1, "9" + std::to_string(n));
  Titulo(101, 2, "9999");
  std::string texto;
  NaSelecao([&](TF_eDoc_Frame* f) {
    f->ReabreNotasPlugBoleto();
    // Opened twice on purpose: the query's text is put together again on each opening, and a
    // second one must not add a second ORDER BY.
    f->ReabreParametrosPlugBoleto();
    f->ReabreParametrosPlugBoleto();
    texto = f->Q_ParametrosPlugBoleto.SQL().Text();
    // Title 1041 is absent because its note is on load list 12, outside this page. 1031 is present
    // through list 11, grouped under 10.
    EXPECT_EQ(Valores(f->Q_ParametrosPlugBoleto, "SEQUENCIAL_TITULO_RECEBER"), "1011,1012,1021,1031");
    // The stored base text has no ordering of its own; it is found in the query's text alone.
    EXPECT_EQ(f->FSQLPlugBoleto.find("ORDER BY T.NOTA_SAIDA"), std::string::npos);
  });
  size_t ordens = 0;
  // Counts the occurrences by searching again from one position after each hit.
  for (size_t p = texto.find("ORDER BY T.NOTA_SAIDA"); p != std::string::npos; p = texto.find("ORDER BY T.NOTA_SAIDA", p + 1))
    ++ordens;
  EXPECT_EQ(ordens, 1u);
  // The registration on the load-list page: the titles of all its load lists' invoices.
  AposEnvio();
  std::vector<std::string> titulos;
  // The ids of these notes' titles have four digits, so the first four characters are the title.
  for (const std::string& t : r.registrados) titulos.push_back(t.substr(0, 4));
  EXPECT_EQ(titulos, (std::vector<std::string>{"1011", "1012", "1021", "1031"}));

  // The NF-e page: the titles of its invoice only.
  r = {};
  auto* f = Nativo();
  f->spdNFe->LoadConfig(ini_);
  // The page is modal, so its work is scripted before gerenciarNFe opens it. The handler selects,
  // runs the slips and returns mrCancel to close the form.
  dialogs->On(f->ClassName(), [&](ui::Form&) {
    f->selecionarNFe();
    f->BoletosAposEnvio(f->Q_NFeSelecionada);
    return ui::mrCancel;
  });
  f->gerenciarNFe(101);
  titulos.clear();
  for (const std::string& t : r.registrados) titulos.push_back(t.substr(0, 4));
  // Both titles of 101 and none of 102 or 103: the same method filters by invoice on this page and
  // by load list on the other.
  EXPECT_EQ(titulos, (std::vector<std::string>{"1011", "1012"}));
}

TEST_F(Boletos, DocumentosRegistersTheSlipsOfARegistrationAccount) {
  for (Tela t : {Tela::Nativa, Tela::Servico}) {
    SCOPED_TRACE(NomeTela(t));
    LimpaNotas();
    UsaTela(t);
    Conta("SM", "conta-77");
    Nota(101, 10, 7001, "A");
    Titulo(101, 1, "9001");
    // Goes through the button, not through BoletosAposEnvio, so the choice of route made for this
    // action is what gets tested.
    NaTela([](TF_eDoc_Frame* f) { f->btnDocumentos->Click(); });
    // The native screen registers; the service one takes the account's own type and opens the form.
    if (t == Tela::Nativa) {
      EXPECT_EQ(r.registrados.size(), 1u);
      EXPECT_EQ(r.formas, 1);  // the stored slip of the first title opened
    } else {
      EXPECT_TRUE(r.registrados.empty());
      EXPECT_EQ(r.formas, 1);
    }
  }
}

// --- Supplier Pay -------------------------------------------------------------------------------

TEST_F(Boletos, ASupplierPayRevalidationErrorStopsTheSendBeforeAnyTransmission) {
  // The invoice number follows from the id: 101 becomes 7001 and 102 becomes 7002.
  for (int id : {101, 102}) NotaEnviavel(id, 7000 + id - 100);
  Supplier(101);
  // 1,000.00 authorised against an invoice of 1,500.50 is refused, while the default 5,000 covers
  // note 101.
  Supplier(102, 1000);  // less than the invoice's 1.500,50
  NaTela([](TF_eDoc_Frame* f) { f->btnEnvia->Click(); });
  // Note 101 passed its check, as the log shows, but nothing is built for it either: one refusal
  // stops the whole batch, and both notes stay in "D".
  EXPECT_EQ(montagens_, 0);
  EXPECT_EQ(Coluna(101, "SITUACAO"), "D");
  EXPECT_EQ(Coluna(102, "SITUACAO"), "D");
  EXPECT_NE(log_.find("Supplier Pay - Pré-Autorizações - Ok"), std::string::npos) << log_;
  EXPECT_NE(log_.find("O valor da nota NFE 7002 (1.500,50) ultrapassa o valor pré-autorizado pelo Supplier Pay "
                      "(1.000,00)!"),
            std::string::npos)
      << log_;
  EXPECT_EQ(log_.find("Enviando Lote"), std::string::npos) << log_;
}

TEST_F(Boletos, ABillingErrorAfterTheSendLeavesThatInvoiceInProcessingAndTheOthersBilled) {
  Nota(101, 10, 7001, "A");
  Nota(102, 10, 7002, "A");
  Supplier(101);
  Supplier(102);
  // 102's billing went already.
  Sql("UPDATE TALVO_NFE.NOTA_FISCAL SET SUPPLIER_PAY_DATA_FATURAMENTO = :d WHERE ID_NOTA_FISCAL = 102",
      {{"d", 46000.0}});
  // Billing runs before the slips are asked for, and the order matters: the failed billing moves
  // 102 to "P", which is what keeps it out of the second step.
  NaSelecao([](TF_eDoc_Frame* f) {
    f->EnviaFaturamentoSupplierPay();
    f->SolicitaBoletosSupplierPay();
  });
  EXPECT_EQ(Coluna(101, "SITUACAO"), "A");
  // "(null)" is the text this helper gives for a NULL column, so being different from it means a
  // date was stamped.
  EXPECT_NE(Coluna(101, "SUPPLIER_PAY_DATA_FATURAMENTO"), "(null)");
  EXPECT_NE(Coluna(101, "SUPPLIER_PAY_DATA_BOLETOS"), "(null)");
  EXPECT_EQ(Coluna(102, "SITUACAO"), "P");
  EXPECT_EQ(Coluna(102, "USUARIO_TRANSMISSAO"), "FATURISTA");
  // Back in processing, it is not asked for slips.
  EXPECT_EQ(Coluna(102, "SUPPLIER_PAY_DATA_BOLETOS"), "(null)");
  // One red line for 102 and, in green, one line per step: the failure of one note does not hide
  // the success of the other.
  EXPECT_EQ(vermelhas_, "O faturamento da nota NFE 7002 já foi enviado ao Supplier Pay!\n");
  EXPECT_EQ(verdes_, "Supplier Pay - Faturamento OK\nSupplier Pay - Boletos Ok\n");
}

TEST_F(Boletos, AnFsdaInvoiceInProcessingIsBilledOnlyWhenItsAnalysisTypeSendsThem) {
  for (int envia : {0, 1}) {
    SCOPED_TRACE(envia);
    LimpaNotas();
    // The switch is on the credit-analysis type, not on the note. The same note in "P" is expected
    // to be billed with 1 and left alone with 0.
    Sql("UPDATE TALVO_FIN.TIPO_ANALISE_CREDITO SET SUPPLIER_ENVIO_NFE_FSDA = :e", {{"e", envia}});
    Nota(101, 10, 7001, "P", 5);
    Supplier(101);
    NaSelecao([](TF_eDoc_Frame* f) { f->EnviaFaturamentoSupplierPay(); });
    // Compares two conditions, so both directions are checked: a date when envia is 1, none when
    // it is 0.
    EXPECT_EQ(Coluna(101, "SUPPLIER_PAY_DATA_FATURAMENTO") != "(null)", envia == 1);
  }
}

TEST_F(Boletos, TheCancellationOfAFinancedInvoiceIsSentOnce) {
  Nota(101, 10, 7001, "C");
  Nota(102, 10, 7002, "C");
  Supplier(101);
  Sql("UPDATE TALVO_NFE.NOTA_FISCAL SET DATA_CANCELAMENTO = :d", {{"d", 46001.0}});
  NaSelecao([](TF_eDoc_Frame* f) {
    f->CancelaFaturamentoSupplierPay(101);
    f->CancelaFaturamentoSupplierPay(101);  // already cancelled there: nothing
    f->CancelaFaturamentoSupplierPay(102);  // not financed: nothing
  });
  EXPECT_NE(Coluna(101, "SUPPLIER_PAY_DATA_CANCELADA"), "(null)");
  EXPECT_EQ(Coluna(102, "SUPPLIER_PAY_DATA_CANCELADA"), "(null)");
  // A single green line for three calls: the repeated one and the unfinanced one left nothing in
  // the log.
  EXPECT_EQ(verdes_, "Supplier Pay - Cancelamento Ok\n");
}

// --- card pre-authorisations --------------------------------------------------------------------

TEST_F(Boletos, ACardPreAuthorisationThatDoesNotHoldSetsTheInvoiceBackAndOutOfTheSelection) {
  // The server's clock is used and its time of day cut off, so both values are whole days: from
  // 46010.6 come 46009 and 46012.
  const double ontem = std::floor(DataHoraServidor()) - 1, amanha = std::floor(DataHoraServidor()) + 2;
  struct Caso {
    const char* nome;
    int status;
    double valor, vigencia, total;
    const char* consulta;  // the checkout's answer
    const char* vermelha;  // empty: the invoice holds
  };
  // The last two cases mark the accepted side: statuses 2 and 7 hold, and an authorised value
  // equal to the total, 1,500.50 on both sides, still covers it. The other rows break one
  // condition each.
  const Caso casos[] = {
      {"validity ended yesterday", 7, 5000, ontem, 1500.5, "OK",
       "A Pré Autorização do Cartão de Crédito do Pedido 101 expirou!"},
      {"denied", 3, 5000, amanha, 1500.5, "OK",
       "A Pré Autorização do Cartão de Crédito do Pedido 101 está com status (Negado)"},
      {"an unknown status", 9, 5000, amanha, 1500.5, "OK",
       "A Pré Autorização do Cartão de Crédito do Pedido 101 está com status (Chargeback)"},
      {"authorised 100,00 for 120,00", 7, 100, amanha, 120, "OK",
       "O Valor da Nota Fiscal (120,00) ultrapassa o valor Pré Autorizado no Cartão de Crédito (100,00)"},
      {"the checkout refuses", 2, 5000, amanha, 1500.5, "Pedido não localizado no checkout",
       "Pedido não localizado no checkout"},
      {"paid, in time and covering", 2, 1500.5, amanha, 1500.5, "OK", ""},
      {"authorised", 7, 5000, amanha, 1500.5, "OK", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    LimpaNotas();
    // LimpaNotas leaves the list of calls as it is, so it is emptied here for the exact comparison
    // below.
    chamadas.clear();
    consulta = {{"101", c.consulta}};
    Nota(101, 10, 7001, "D");
    // Note 102 has no card order. It serves as the control: it must not be queried, must stay in
    // "D" and must remain selected.
    Nota(102, 10, 7002, "D");
    Cartao(101, c.status, c.valor, c.vigencia);
    Sql("UPDATE TALVO_NFE.NOTA_FISCAL SET VALOR_TOTAL = :v WHERE ID_NOTA_FISCAL = 101", {{"v", c.total}});
    std::string selecao;
    NaSelecao([&](TF_eDoc_Frame* f) {
      f->VerificaPagamentosCartao();
      selecao = Valores(f->Q_NFeSelecionada, "ID_NOTA_FISCAL");
    });
    // The checkout is asked once for the card order, also in the cases refused for their date,
    // status or value.
    EXPECT_EQ(chamadas, std::vector<std::string>{"consulta 101"});
    const bool recusada = *c.vermelha != '\0';
    EXPECT_EQ(Coluna(101, "SITUACAO"), recusada ? "P" : "D");
    EXPECT_EQ(Coluna(102, "SITUACAO"), "D");
    // A refusal has two effects that must agree: the note's status changes to "P" and the open
    // selection loses the note. With the second missing, the steps that follow would still work on
    // it.
    EXPECT_EQ(selecao, recusada ? "102" : "101,102");
    // The reason comes first, then a closing line with the number of notes removed; an accepted
    // note leaves no red line at all.
    EXPECT_EQ(vermelhas_, recusada ? std::string(c.vermelha) +
                                         "\n1 nota(s) retirada(s) do lote de envio por falha na pré-autorização do "
                                         "cartão de crédito.\n"
                                   : std::string());
  }
}

TEST_F(Boletos, AnExpiredCardNoteIsLeftOutOfTheBatchAndTheOthersAreSent) {
  const double ontem = std::floor(DataHoraServidor()) - 1;
  for (int id : {101, 102}) NotaEnviavel(id, 7000 + id - 100);
  // Status and value would pass here, so the validity that ended yesterday is the sole reason for
  // leaving the note out.
  Cartao(101, 7, 5000, ontem);
  NaTela([](TF_eDoc_Frame* f) { f->btnEnvia->Click(); });
  EXPECT_EQ(montagens_, 1);  // only 102's text was built
  EXPECT_EQ(Coluna(101, "SITUACAO"), "P");
  // The note has no document text stored, so it was taken out before its XML was built and not
  // merely left out of the transmission.
  EXPECT_EQ(Coluna(101, "ARQUIVO_NFE"), "(null)");
  EXPECT_EQ(Coluna(102, "SITUACAO"), "A");
  EXPECT_NE(log_.find("A Pré Autorização do Cartão de Crédito do Pedido 101 expirou!"), std::string::npos) << log_;
  EXPECT_EQ(log_.find("NFe 7001 adicionado ao lote."), std::string::npos) << log_;
  EXPECT_NE(log_.find("NFe 7002 adicionado ao lote."), std::string::npos) << log_;
  // Nothing of 101 is captured; no card order was sent.
  EXPECT_EQ(chamadas, std::vector<std::string>{"consulta 101"});
}

TEST_F(Boletos, CaptureAfterTheSendAndNoCheckoutWithoutCardOrders) {
  Nota(101, 10, 7001, "A");
  Nota(102, 10, 7002, "A");
  // Neither note is paid by card at this point, so both methods must finish without asking the
  // factory for a checkout.
  NaSelecao([](TF_eDoc_Frame* f) {
    f->VerificaPagamentosCartao();
    f->CapturaTransacoesCartao();
  });
  EXPECT_EQ(checkouts, 0);

  Cartao(101, 7, 5000, 99999.0);
  Cartao(102, 7, 5000, 99999.0);
  // Only 102 is given an answer; 101 falls back to the fake's "OK".
  captura = {{"102", "Transação não encontrada"}};
  NaSelecao([](TF_eDoc_Frame* f) { f->CapturaTransacoesCartao(); });
  EXPECT_EQ(checkouts, 1);
  EXPECT_EQ(chamadas, (std::vector<std::string>{"captura 101", "captura 102"}));
  EXPECT_EQ(Coluna(101, "SITUACAO"), "A");
  // The invoice had been authorised, and the failed capture moves it back to "P" while 101 keeps
  // its "A".
  EXPECT_EQ(Coluna(102, "SITUACAO"), "P");
  EXPECT_EQ(verdes_, "Integração Vendas Cartão - Transação OK\n");
  EXPECT_EQ(vermelhas_, "Transação não encontrada\n");
}

TEST_F(Boletos, WithoutTheCheckoutCardOrdersAreNotSent) {
  // Installs an empty factory and receives the fixture's own, which is put back once the page has
  // closed.
  const auto instalado = boletos::DefineCheckoutCartao({});
  Nota(101, 10, 7001, "D");
  Cartao(101, 7, 5000, 99999.0);
  // The notice has to be announced before the page runs, because the dialog comes up during the
  // check.
  messages->ExpectDlg(TextoFuncaoNaoDisponivel(boletos::kCaptionVendasCartao), ui::mtInformation, ui::mbOK);
  std::string selecao;
  NaSelecao([&](TF_eDoc_Frame* f) {
    f->VerificaPagamentosCartao();
    selecao = Valores(f->Q_NFeSelecionada, "ID_NOTA_FISCAL");
  });
  boletos::DefineCheckoutCartao(instalado);
  // Without a checkout the order cannot be verified, and that counts as a refusal: the note leaves
  // the selection and goes to "P".
  EXPECT_EQ(selecao, "");
  EXPECT_EQ(Coluna(101, "SITUACAO"), "P");
}

// --- the slips' mail after "Reenvia Email" ------------------------------------------------------

TEST_F(Boletos, ResendingTheMailAsksForTheSlipsAndResendsThem) {
  UsaTela(Tela::Servico);
  Sql("INSERT INTO TALVO_FIN.PARAMETROS (CODIGO_EMPRESA, ENVIAR_EMAIL_BOLETO) VALUES (1, 1)");
  // The first question is answered yes in both rounds; the answer to the second one, about the
  // slips, is what varies.
  for (int resposta : {ui::mrNo, ui::mrYes}) {
    SCOPED_TRACE(resposta);
    LimpaNotas();
    NotaAutorizada(101, 7001);
    Titulo(101, 1);
    messages->ExpectDlg("Deseja reenviar o email da nota Fiscal eletrônica?", ui::mtConfirmation, ui::mbYesNo,
                        ui::mrYes);
    messages->ExpectDlg("Deseja reenviar o email dos boletos das nota Fiscal eletrônica?", ui::mtConfirmation,
                        ui::mbYesNo, resposta);
    NaTela([](TF_eDoc_Frame* f) { f->btnReenvia->Click(); });
    // Confirms that both questions were really asked, also in the round where the slips are
    // declined.
    messages->VerifyDone();
    EXPECT_EQ(r.geracoes, resposta == ui::mrYes ? 1 : 0);
    if (resposta == ui::mrYes) {
      // The slips go out as a resend, for the note on the page alone.
      EXPECT_EQ(r.operacao, documentos::opReenviar);
      EXPECT_EQ(r.chave7, "101");
      EXPECT_NE(log_.find("Geração dos Boletos Concluída..."), std::string::npos) << log_;
    }
  }
}

}  // namespace
}  // namespace edoc::test
