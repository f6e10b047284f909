// The billing run of the billing screen: the checks before it, the one
// transaction with its steps, what a failure leaves, the billing routines it
// calls and the billing-date control.
#include <gtest/gtest.h>

#include <QDate>
#include <functional>
#include <map>
#include <sstream>

#include "billing/ServicosFaturamento.h"
#include "billing/U_FaturamentoAntecipadoContainer.h"
#include "billing/U_FaturamentoConsultaClienteSefaz.h"
#include "billing/U_Gera_Nota_Saida.h"
#include "billing/U_Gera_Nota_Saida_Produto.h"
#include "billing/U_VerificaPeso.h"
#include "billing/tests/FaturamentoTeste.h"
#include "foundation/U_TALVO_Telas.h"
#include "foundation/U_Utilitarios.h"
#include "platform/db/FormatFloat.h"
#include "platform/db/Routines.h"
#include "platform/slip/CodigoBarras.h"

namespace {

using fat::FaturamentoTeste;

// Replaces a registered routine for the life of the object; the original
// stays callable through Original().
class RotinaTrocada {
public:
  // Takes the name of a routine that is already registered, plus a replacement that receives the
  // session, the argument vector and the original function. The replacement can call the original
  // and add work around it, as the branch test does, or ignore it and raise, as the failure test
  // does.
  RotinaTrocada(const std::string& nome, std::function<db::Value(db::Connection&, std::vector<db::Value>&, const db::RoutineFn&)> fn)
      : nome_(nome) {
    // The lookup result is dereferenced at once, so the name must exist in the registry. Function
    // and kind are copied out before the new registration, because that registration takes the
    // place of the entry this pointer leads to.
    const db::Routine* r = db::FindRoutine(nome);
    original_ = r->fn;
    kind_ = r->kind;
    // The registered closure holds its own copies of the replacement and of the original, so it
    // does not reach back into this object. What the replacement itself captured by reference must
    // still outlive the registration; the tests declare those locals before the object, so they
    // are destroyed after it.
    db::RegisterRoutine(nome, kind_, [fn, orig = original_](db::Connection& c, std::vector<db::Value>& a) {
      return fn(c, a, orig);
    });
  }
  // Registers the original again under the same name and kind. In the looping tests the objects
  // live inside the loop body, so a replacement ends with its case and the next case starts from
  // the real routine.
  ~RotinaTrocada() { db::RegisterRoutine(nome_, kind_, original_); }

private:
  std::string nome_;
  db::RoutineFn original_;
  db::RoutineKind kind_;
};

// The bank-slip run as the tests play it: each title of the listed invoices
// gets its nosso número (the real routine) and a digitable line made by the
// interbank rules; the range check is asked per title.
class BoletoFalso : public IBoletoFaturamento {
public:
  // The hook may be empty. It is handed over when the factory makes the object, and it runs after
  // the slips are written, so an injected failure has real work in the tables to undo.
  explicit BoletoFalso(std::function<void()> falha) : falha_(std::move(falha)) {}
  // Checks that the run asks for the digitable lines alone: the view operation, nothing sent, and
  // the flag Faturamento already set to 1 by the caller. It then does the database part of a slip
  // run on the same session as the billing, so its writes share the billing transaction and are
  // rolled back with it.
  bool GerenciarGeracaoBoleto(OperacaoBoleto op, bool enviar, bool somenteLinha) override {
    EXPECT_EQ(op, OperacaoBoleto::Visualizar);
    EXPECT_FALSE(enviar);
    EXPECT_TRUE(somenteLinha);
    EXPECT_EQ(Faturamento, 1);
    db::Connection& c = DataModule_Library->Database1.Session();
    EXPECT_TRUE(c.InTransaction()) << "slips are made inside the billing transaction";
    std::vector<std::vector<db::Value>> titulos;
    // The invoices to work on come from TALVO.CLAUSULA_IN under key 9, so the caller must have
    // filled that list before this call. With an empty list there are no rows and the method still
    // returns true.
    db::Statement s = c.Prepare(
        "SELECT T.SEQUENCIAL_TITULO_RECEBER, T.VALOR, TO_CHAR(T.DATA_VENCIMENTO, 'YYYY-MM-DD'), T.CODIGO_BANCO,"
        "       T.SEQUENCIAL_CONTA_CORRENTE FROM TALVO_FIN.TITULO_RECEBER T"
        "  JOIN TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER"
        " WHERE R.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 9)"
        " ORDER BY T.SEQUENCIAL_TITULO_RECEBER");
    while (s.Step()) titulos.push_back({s.Column(0), s.Column(1), s.Column(2), s.Column(3), s.Column(4)});
    // The rows were copied into the vector first and the cursor is closed here, because the loop
    // below updates TITULO_RECEBER, the table the query reads.
    s.Reset();
    for (const auto& t : titulos) {
      c.ExecuteWith("BEGIN TALVO_FIN.PKG_TITULO_RECEBER.GERANOSSONUMERO(:t); END;", {{"t", t[0]}});
      // The number is read back from the title, since the routine is called as a block without a
      // result and leaves what it made in the row.
      const std::string nn =
          c.QueryValue("SELECT NUMERO_TITULO_BANCO FROM TALVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :t",
                       {{"t", t[0]}})
              .AsString();
      // The free field of a bank slip's barcode has 25 positions; here the nosso número fills it
      // alone, which is enough for a line whose check digits hold.
      const QString livre = slip::Digitos(QString::fromStdString(nn), 25, "Nosso número");
      // The value goes in as whole centavos. Rounding matters because a decimal amount such as
      // 675,57 has no exact binary form, and cutting the product off could lose a centavo. The
      // bank code is fixed at 237, the one bank that the fixture inserts.
      const QString codigo = slip::MontaCodigoBarras(
          "237", slip::FatorVencimento(QDate::fromString(QString::fromStdString(t[2].AsString()), "yyyy-MM-dd")),
          std::llround(t[1].AsFloat() * 100), livre);
      c.ExecuteWith("UPDATE TALVO_FIN.TITULO_RECEBER SET LINHA_DIGITAVEL_BOLETO = :l WHERE SEQUENCIAL_TITULO_RECEBER = :t",
                    {{"l", slip::FormataLinhaDigitavel(slip::LinhaDigitavelNumeros(codigo)).toStdString()}, {"t", t[0]}});
      // Bank and account of the title are passed on, so the range check of the screen runs once
      // per title, right after that title has used up a number.
      TF_Faturamento::AcabouFaixaNN(t[3], t[4]);
      ++titulosGerados;
    }
    if (falha_) falha_();
    return true;
  }
  int titulosGerados = 0;

private:
  std::function<void()> falha_;
};

// Overrides nothing, so whatever the interface does by default is the answer. The run merely needs
// a service that exists, in contrast to the test that takes a factory away.
class EdocFalso : public IEdocServicoFaturamento {};

// The taxpayer lookup answering one result for every client.
class ConsultaCadastroFalsa : public IConsultaCadastroContribuinte {
public:
  explicit ConsultaCadastroFalsa(int r) : resultado_(r) {}
  int ConsultaCNPJ(const std::string&, const std::string&, double) override { return resultado_; }
  // The reply text follows the result code given to the constructor: 9, used for the client that
  // could not be consulted, comes with an empty reply, while other codes bring a minimal XML with
  // status 111.
  std::string XMLRetorno() const override {
    return resultado_ == 9 ? std::string() : "<retConsCad><infCons><cStat>111</cStat></infCons></retConsCad>";
  }

private:
  int resultado_;
};

// Stands in for the reclassification webhook and notes how it was called. The record is static
// because the run creates the object through the factory and owns it, so the test has no instance
// to ask afterwards.
class ReclassificacaoFalsa : public IReclassificacao {
public:
  explicit ReclassificacaoFalsa(std::function<std::string()> r) : resposta_(std::move(r)) {}
  std::string Post_Reclassificacao(const std::string& id, const std::string& op, const std::string& tipo,
                                   const std::string& json) override {
    // The arguments are joined in the order id, operation, type, json, so one comparison such as
    // "1/I/FAT/N" checks the four of them. The notes are taken before the answer is asked for,
    // because the answer may be an exception and the notes must survive it.
    chamada = id + "/" + op + "/" + tipo + "/" + json;
    tempo = TempoLimiteSegundos;
    emTransacao = DataModule_Library->Database1.Session().InTransaction();
    return resposta_();
  }
  // Static values outlive a case. The failure test therefore clears this text before its click, so
  // that a match afterwards proves a call made by that very run.
  static inline std::string chamada;
  static inline int tempo = 0;
  static inline bool emTransacao = false;

private:
  std::function<std::string()> resposta_;
};

// Fixture for the billing screen: it seeds a company set that can be billed, puts the fakes above
// in place of the neighbouring modules and offers helpers to build load lists, queue messages and
// take table snapshots. A typical test calls Carga, adjusts rows with Sql, calls Seleciona, queues
// the expected messages and then clicks b_faturar. Several tests call TearDown and SetUp
// themselves to get fresh rows for a new case.
class Faturar : public FaturamentoTeste {
protected:
  void SetUp() override {
    FaturamentoTeste::SetUp();
    // The switches are set back here and not just at their declaration, because looping tests run
    // SetUp repeatedly on the same object and a failure chosen for one case must not reach the
    // next.
    falhaBoleto = nullptr;
    respostaWebhook = [] { return std::string("OK"); };
    icmsAntecipado = false;
    erro.clear();
    // The present factories are saved before the fakes go in. SetUp must not run twice without a
    // TearDown between, or the fakes would be saved as if they were the originals.
    anteriores_ = {FabricaBoletoFaturamento(), FabricaEdocServicoFaturamento(), FabricaReclassificacaoFaturamento()};
    consultaAnterior_ = TF_ConsultaClienteSefaz::CriaConsultaCadastro;
    // The factory captures the fixture and reads falhaBoleto when the run creates the object, so a
    // test may set the failure after SetUp. The webhook factory below works the same way with
    // respostaWebhook.
    FabricaBoletoFaturamento() = [this] { return std::make_unique<BoletoFalso>(falhaBoleto); };
    FabricaEdocServicoFaturamento() = [] { return std::make_unique<EdocFalso>(); };
    FabricaReclassificacaoFaturamento() = [this] { return std::make_unique<ReclassificacaoFalsa>(respostaWebhook); };
    // Exceptions that reach the application's handler end up as text in erro. An empty erro after
    // a click thus means that no exception got that far, and the failure tests compare it with the
    // exact message.
    app->SetOnException([this](ui::Component*, const std::exception& e) { erro = e.what(); });
    // The tax number is kept twice, as digits in CNPJ and masked in CGC. The access key is checked
    // against the digits, and the own-carrier cases compare the company with a carrier registered
    // under the masked form.
    Sql("UPDATE TALVO_FIS.EMPRESA SET UF = 'MS', CNPJ = '11222333000181', CGC = '11.222.333/0001-81'");
    Sql("INSERT INTO TALVO_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) VALUES ('SP', 'São Paulo', 2)");
    Sql("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, UF) VALUES (200, 'Açougue Central', 'SP')");
    Sql("UPDATE TALVO_VEN.PRODUTO SET SEQUENCIAL_GRUPO_ICMS = 10");
    Sql("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, TIPO_UNIDADE_MEDIDA, "
        "SEQUENCIAL_GRUPO_ICMS) VALUES (2, '2002', 'Caixa de picanha', 'U', 10)");
    // The ordinary tax rule of the group that both products belong to: 12 % on a base reduced by
    // 10 %. For a line of 120,00 the base is 108,00 and the ICMS 12,96.
    Sql("INSERT INTO TALVO_VEN.ITEM_GRUPO_ICMS (ID_ITEM_GRUPO_ICMS, SEQUENCIAL_GRUPO_ICMS, CODIGO_SITUACAO_TRIBUTARIA, "
        "CODIGO_NATUREZA_OPERACAO, ALIQUOTA_ICMS, PERCENTUAL_REDUCAO_BASE) VALUES (1, 10, '020', '6101', 12, 10)");
    Sql("INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, SERIE, ESPECIE, "
        "CODIGO_NATUREZA_OPERACAO) VALUES (1, 'Venda', '1', 'NFE', '6101')");
    Sql("INSERT INTO TALVO_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, DESCRICAO) VALUES (1, '30/60')");
    // Two instalments, at 30 and 60 days, so an invoice yields two titles. The group test relies
    // on this when it expects six title links for three orders.
    Sql("INSERT INTO TALVO_VEN.PARCELA_CONDICAO (SEQUENCIAL_CONDICAO_PAGAMENTO, NUMERO_PARCELA, QUANTIDADE_DIAS) VALUES (1, 1, 30)");
    Sql("INSERT INTO TALVO_VEN.PARCELA_CONDICAO (SEQUENCIAL_CONDICAO_PAGAMENTO, NUMERO_PARCELA, QUANTIDADE_DIAS) VALUES (1, 2, 60)");
    // The bank's slip counter starts at 100. It is part of the snapshot made by Despejo, which is
    // why the undo test has to put this same number back by hand.
    Sql("INSERT INTO TALVO_FIN.BANCO (CODIGO_BANCO, NOME, SEQUENCIAL_CONTA_CORRENTE, TIPO_NUMERACAO_BOLETO, NUMERO_BOLETO) "
        "VALUES (237, 'Bradesco', 1, 'B', 100)");
    Sql("INSERT INTO TALVO_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, CODIGO_EMPRESA, NUMERO_CONTA, "
        "DIGITO, NOME, NOSSO_NUMERO_INI, NOSSO_NUMERO_FIM) VALUES (1, 237, 1, '12345', '6', 'Cobrança', 1, 99999)");
    Sql("UPDATE TALVO_FIN.ESPECIE_COBRANCA SET CODIGO_BANCO = 237");
    Sql("INSERT INTO TALVO_FIN.CONTA_CORRENTE_ESPECIE (SEQUENCIAL_CONTA_CORRENTE, ID_ESPECIE_COBRANCA, CODIGO_EMPRESA) "
        "VALUES (1, 1, 1)");
    Sql("INSERT INTO TALVO_FIN.HOMOLOGACAO_BOLETO (ID_ESPECIE_COBRANCA, SEQUENCIAL_CONTA_CORRENTE, HOMOLOGADO) VALUES (1, 1, 1)");
    // The last used number is 500, so the first invoice of company 1 is 501. The expected invoice,
    // title and access-key texts in the tests below all build on that.
    Sql("INSERT INTO TALVO_MAT.NUMERACAO_NFE (CODIGO_EMPRESA, SERIE, ULTIMO_NUMERO) VALUES (1, '1', 500)");
    Sql("INSERT INTO TALVO_MAT.NUMERACAO_NFE (CODIGO_EMPRESA, SERIE, ULTIMO_NUMERO) VALUES (2, '1', 700)");
    for (int e : {1, 2}) {
      Parametros(e, db::Value(0));
      // Weighing starts disabled, so tests that do not care about it skip those checks; the
      // weighing tests switch it on and use the limits set here, at most 50 above and 30 below.
      // The value 'A' for the merchant distribution lets a run go through without the "Deseja
      // distribuir?" question.
      Sql("UPDATE TALVO_VEN.PARAMETROS SET INCLUIR_LINHA_DIGITAVEL_DANFE = 1, IDENTIFICACAO_AMBIENTE_NFE = 1, "
          "DESABILITAR_PESAGEM_BALANCAO = 1, PESO_MAXIMO_BALANCAO = 50, PESO_MINIMO_BALANCAO = 30, "
          "DISTRIBUICAO_MARCHANT = 'A' WHERE CODIGO_EMPRESA = :e",
          {{"e", e}});
    }
  }
  // The saved factories go back before the base class takes its own state down, since the fakes'
  // closures hold a pointer to this fixture and must not stay registered after it is gone.
  void TearDown() override {
    FabricaBoletoFaturamento() = std::get<0>(anteriores_);
    FabricaEdocServicoFaturamento() = std::get<1>(anteriores_);
    FabricaReclassificacaoFaturamento() = std::get<2>(anteriores_);
    TF_ConsultaClienteSefaz::CriaConsultaCadastro = consultaAnterior_;
    FaturamentoTeste::TearDown();
  }

public:
  // A load list ready to bill with its orders: each order one carcass item
  // (weight 100,5 kg at 12,50 less 2 %) and one unit item (3 boxes at 40,00).
  void Carga(int seq, std::vector<int> pedidos, db::Value mestre = db::Value(), int empresa = 1) {
    Romaneio r;
    r.seq = seq;
    r.empresa = empresa;
    r.placa = "ABC1D23";
    r.uf = "MS";
    r.lacre = "L" + std::to_string(seq);
    r.mestre = mestre;
    Cria(r);
    for (int p : pedidos) {
      // The order comes from the base class in the approved state "A", with one item whose number
      // equals the order's: order 101 has item 101. The tests address the carcass item by that
      // number.
      Pedido(p, seq, "A", empresa);
      // Both references are needed for billing. Without the payment condition the routine refuses
      // the order, and the category takes part in finding the ICMS rule.
      Sql("UPDATE TALVO_VEN.PEDIDO SET SEQUENCIAL_CATEGORIA_PEDIDO = 1, SEQUENCIAL_CONDICAO_PAGAMENTO = 1 "
          "WHERE SEQUENCIAL_PEDIDO = :p",
          {{"p", p}});
      // This update has no filter on the item, so it must run while the order has just its carcass
      // item. After the insert below it would give the boxes the carcass price and weight too.
      Sql("UPDATE TALVO_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = 12.5, DESCONTO = 2, QUANTIDADE_PESO = 100.5, "
          "QUANTIDADE_PESO_BRUTO = 104 WHERE SEQUENCIAL_PEDIDO = :p",
          {{"p", p}});
      // The box item gets the order number plus 5000, so order 101 has items 101 and 5101 and
      // numbers do not collide between orders. It is sold by unit: 3 x 40,00 = 120,00, whatever
      // its weight of 30. Its gross weight stays empty and counts as 0 in the weighing.
      Sql("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, "
          "QUANTIDADE_FATURAR, QUANTIDADE_PESO, VALOR_UNITARIO, EXPEDIDO) VALUES (:i, :p, 2, 3, 3, 30, 40, 1)",
          {{"i", p + 5000}, {"p", p}});
    }
  }
  // Opens the screen over every load list and selects one.
  void Seleciona(int romaneio) {
    // The screen is opened on the first call of a case and reused by later ones, so a test can
    // select and click again on the same form after changing rows.
    if (!f) Abre();
    // Filtering by all four states keeps a load list in the grid whatever a test did to its
    // readiness; otherwise Marca could not find it.
    MarcaSituacoes(true, true, true, true);
    f->b_executaClick(f);
    Marca(romaneio);
  }
  void Marca(int romaneio) {
    // A failed assertion here leaves this helper, not the test that called it. The test then goes
    // on with nothing marked, and the load list number in the output tells which row was not
    // found.
    ASSERT_TRUE(f->Q_Romaneio.Locate("SEQUENCIAL_ROMANEIO", db::Value(romaneio))) << romaneio;
    // The mark is written through the dataset as the grid would do it. Marks add up, so calling
    // this for two load lists gives the "two selected" case.
    f->Q_Romaneio.Edit();
    f->Q_Romaneio.FieldByName("SELECAO_EDOC").SetAsInteger(1);
    f->Q_Romaneio.Post();
  }
  // Queues the answer to the confirmation and must be called before the click. With No a test can
  // show that the run got past the checks without billing anything, as the weighing and export
  // tests do.
  void Confirma(int resposta = ui::mrYes) {
    messages->ExpectDlg("Confirma a geração do Faturamento ?", ui::mtInformation, ui::mbYes | ui::mbNo, resposta);
  }
  void Concluido() {
    messages->ExpectDlg("Processamento Concluído!", ui::mtInformation, ui::mbOK);
  }
  int64_t Conta(const std::string& tabela) { return Valor("SELECT COUNT(*) FROM " + tabela).AsInteger(); }

  // Every row of the tables billing writes, as text.
  std::string Despejo() {
    // Builds a snapshot to be compared before and after a run. It includes ROMANEIO, so a recorded
    // weighing difference shows up in it, and it leaves out the log table, so an audit row that
    // stays does not spoil the comparison.
    std::ostringstream out;
    for (const char* t : {"TALVO_MAT.NOTA_SAIDA", "TALVO_VEN.ITEM_SAIDA_PRODUTO", "TALVO_FIN.TITULO_RECEBER",
                          "TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER", "TALVO_NFE.NOTA_FISCAL", "TALVO_NFE.ITEM_NOTA_FISCAL",
                          "TALVO_VEN.PEDIDO", "TALVO_VEN.ITEM_PEDIDO_LOTE", "TALVO_FIS.MDFE", "TALVO_MAT.NUMERACAO_NFE",
                          "TALVO_FIN.BANCO", "TALVO_FIN.CONTA_CORRENTE", "TALVO.CLAUSULA_IN", "TALVO_VEN.ROMANEIO"}) {
      out << "== " << t << "\n";
      // The order by the first two columns makes two snapshots of equal rows equal as text;
      // without it the result would hang on the order in which the database returns the rows.
      db::Statement s = session_->Prepare(std::string("SELECT * FROM ") + t + " ORDER BY 1, 2");
      while (s.Step()) {
        for (int i = 0; i < s.ColumnCount(); ++i) out << s.Column(i).AsString() << "|";
        out << "\n";
      }
      s.Reset();
    }
    return out.str();
  }

  // The orders' category asks for the taxpayer check; the lookup answers `resultado`.
  void ConsultaSefaz(int resultado) {
    // The three parts belong together: the category demands the check, the clients get a company
    // tax number to be looked up, and the factory supplies the fake. The factory is a static
    // member of the dialog class, so TearDown has to give the earlier one back.
    Sql("UPDATE TALVO_VEN.CATEGORIA_PEDIDO SET CONSULTA_SIT_CLIENTE_SEFAZ = 1");
    Sql("UPDATE TALVO_FIN.CLIENTE SET CGC = '11222333000181', TIPO_PESSOA = 'J'");
    TF_ConsultaClienteSefaz::CriaConsultaCadastro = [resultado](ui::Component*) {
      return std::unique_ptr<IConsultaCadastroContribuinte>(new ConsultaCadastroFalsa(resultado));
    };
    // The list of consulted clients is closed with OK, which lets the run go on to judge the
    // result itself.
    dialogs->On("TF_FaturamentoConsultaClienteSefaz", [](ui::Form&) { return static_cast<int>(ui::mrOk); });
  }

  std::function<void()> falhaBoleto;
  // Set by the "renumbering" case while it prepares its rows and read later in the same test,
  // which then wraps the billing routine so that the titles carry an advance ICMS-ST amount.
  bool icmsAntecipado = false;
  std::function<std::string()> respostaWebhook = [] { return std::string("OK"); };
  std::string erro;

private:
  // The position in the tuple is the only link between a saved factory and its owner: slip,
  // document service, reclassification. SetUp and TearDown must keep the same order.
  std::tuple<FabricaBoleto, FabricaEdocServico, FabricaReclassificacao> anteriores_;
  std::function<std::unique_ptr<IConsultaCadastroContribuinte>(ui::Component*)> consultaAnterior_;
};

// --- the checks ------------------------------------------------------------------------------

// Each check refuses with its message, in the order the run makes them; nothing
// is billed. The last rows pass every check and end at the confirmation.
// Slow by nature: each check is shown refusing a billing run of its own, from fresh rows.
TEST_F(Faturar, ChecksRefuseInOrderWithTheirMessages) {
  // The rows below fill these members by position. A new member therefore belongs at the end with
  // a default value, or the flags of the existing rows would shift.
  struct Caso {
    const char* nome;
    std::function<void(Faturar&)> prepara;
    std::vector<std::pair<std::string, ui::MsgDlgType>> mensagens;  // last one ends the click
    bool selecionaDois = false;
    bool nenhum = false;
    bool confirmacao = false;  // reaches the confirmation and says No
  };
  const std::string hora = "O horário de saída deve ser preenchido manualmente no Romaneio antes de faturar\".";
  // The carcass item (100,5 kg to bill) shipped by reader with this exported quantity.
  auto exportado = [](double quantidade) {
    // Returns a preparation step, so one function serves both sides of the comparison: 100,6 and
    // 100,4 exported against 100,5 to bill. A difference of 0,1 in either direction is enough for
    // the refusal.
    return [quantidade](Faturar& t) {
      t.Sql("UPDATE TALVO_VEN.ITEM_PEDIDO SET MODO_EMBARQUE = 'B' WHERE SEQUENCIAL_ITEM_PEDIDO = 101");
      t.Sql("INSERT INTO TALVO_VEN.ITEM_PEDIDO_EXPORTACAO (ID_ITEM_PEDIDO_EXPORTACAO, SEQUENCIAL_ITEM_PEDIDO, "
            "SEQUENCIAL_PEDIDO, QUANTIDADE_EXPORTADA) VALUES (1, 101, 101, :q)",
            {{"q", quantidade}});
    };
  };
  const std::vector<Caso> casos = {
      {"nothing selected", nullptr, {{"Não foi selecionado um romaneio para gerar as notas fiscais.", ui::mtWarning}}, false, true},
      {"two selected", nullptr, {{"É permitido selecionar apenas 1 romaneio para gerar as notas fiscais.", ui::mtWarning}}, true},
      {"departure time \"0\"",
       [](Faturar& t) {
         // The time is a zero with blanks around it and still has to count as not filled in, just
         // like the empty time of the next row.
         t.Sql("UPDATE TALVO_VEN.PARAMETROS SET HORA_SAIDA_FATURAMENTO = 1");
         t.Sql("UPDATE TALVO_VEN.ROMANEIO SET HORARIO_SAIDA = ' 0 '");
       },
       {{hora, ui::mtWarning}}},
      {"departure time blank",
       [](Faturar& t) { t.Sql("UPDATE TALVO_VEN.PARAMETROS SET HORA_SAIDA_FATURAMENTO = 1"); },
       {{hora, ui::mtWarning}}},
      {"remittance time of an export load list",
       [](Faturar& t) {
         t.Sql("UPDATE TALVO_VEN.PARAMETROS SET HORA_SAIDA_FATURAMENTO = 1");
         t.Sql("UPDATE TALVO_VEN.ROMANEIO SET HORARIO_SAIDA = '08:30', EXPORTACAO = 1");
       },
       {{"O horário de saída \"Simples Remessa\" deve ser preenchido manualmente no Romaneio antes de faturar\".",
         ui::mtWarning}}},
      {"not ready to bill",
       [](Faturar& t) { t.Sql("UPDATE TALVO_VEN.ROMANEIO SET NUMERO_LACRE = NULL"); },
       {{"Para faturar o Romaneio deve estar com a situação \"Apto a Faturar\".", ui::mtWarning}}},
      {"billing date prepared",
       [](Faturar& t) {
         // With the control on, a date can be billed when its row says "A". The three rows from
         // here on cover the other situations: prepared ("P") and no row at all give the same
         // message, while closed ("F") has its own.
         t.Sql("UPDATE TALVO_VEN.PARAMETROS SET ATIVAR_CONTROLE_DT_FATURAMENTO = 1");
         t.Sql("INSERT INTO TALVO_FIS.CONTROLE_DATA_FATURAMENTO (ID_CONTROLE_DATA_FATURAMENTO, CODIGO_EMPRESA, "
               "DATA_FATURAMENTO, SITUACAO) VALUES (1, 1, :d, 'P')",
               {{"d", t.hoje}});
       },
       {{"Operação não permitida! A Data de Faturamento escolhida não foi aberta!", ui::mtWarning}}},
      {"billing date without control row",
       [](Faturar& t) { t.Sql("UPDATE TALVO_VEN.PARAMETROS SET ATIVAR_CONTROLE_DT_FATURAMENTO = 1"); },
       {{"Operação não permitida! A Data de Faturamento escolhida não foi aberta!", ui::mtWarning}}},
      {"billing date closed",
       [](Faturar& t) {
         t.Sql("UPDATE TALVO_VEN.PARAMETROS SET ATIVAR_CONTROLE_DT_FATURAMENTO = 1");
         t.Sql("INSERT INTO TALVO_FIS.CONTROLE_DATA_FATURAMENTO (ID_CONTROLE_DATA_FATURAMENTO, CODIGO_EMPRESA, "
               "DATA_FATURAMENTO, SITUACAO) VALUES (1, 1, :d, 'F')",
               {{"d", t.hoje}});
       },
       {{"Operação não permitida! A Data de Faturamento escolhida está Fechada!", ui::mtWarning}}},
      {"taxpayer blocked",
       [](Faturar& t) { t.ConsultaSefaz(1); },
       {{"OPERAÇÃO NÃO PERMITIDA! O Romaneio (1) possui Cliente(s) Bloqueado(s). \r200", ui::mtError}}},
      {"taxpayer not consulted, not released",
       [](Faturar& t) { t.ConsultaSefaz(9); },
       {{"Existem pedidos que não puderam ser consultados na Sefaz. Deseja Liberar o Romaneio para Faturar?",
         ui::mtConfirmation}}},
      {"exported quantity above the weight to bill", exportado(100.6),
       {{"ATENÇÃO! O produto: Carcaça bovina, possui a quantidade a faturar de ( 100,5 ) e a quantidade exportada de "
         "( 100,6 ) !",
         ui::mtWarning}}},
      {"exported quantity below the weight to bill", exportado(100.4),
       {{"ATENÇÃO! O produto: Carcaça bovina, possui a quantidade a faturar de ( 100,5 ) e a quantidade exportada de "
         "( 100,4 ) !",
         ui::mtWarning}}},
      {"freight value missing",
       [](Faturar& t) {
         t.Sql("UPDATE TALVO_VEN.PARAMETROS SET FECHAMENTO_FRETE_FATURAMENTO = 1");
         t.Sql("UPDATE TALVO_VEN.ROMANEIO SET FRETE = 'E', VALOR_FRETE = 0, CODIGO_MODALIDADE_FRETE = 0");
       },
       {{"ATENÇÃO! Valor do Frete não informado no Romaneio.", ui::mtWarning}}},
      {"freight not closed",
       [](Faturar& t) {
         // The freight value is present this time, 1,50 instead of 0, so the previous check passes
         // and the run reaches the demand for the freight to be closed.
         t.Sql("UPDATE TALVO_VEN.PARAMETROS SET FECHAMENTO_FRETE_FATURAMENTO = 1");
         t.Sql("UPDATE TALVO_VEN.ROMANEIO SET FRETE = 'E', VALOR_FRETE = 1.5, CODIGO_MODALIDADE_FRETE = 0");
       },
       {{"ATENÇÃO! É necessário calcular o frete na tela de fechamento, antes de realizar o faturamento do Romaneio: 1",
         ui::mtWarning}}},
      {"distribution missing",
       [](Faturar& t) { t.Sql("UPDATE TALVO_VEN.ROMANEIO SET DISTRIBUIR = 'C'"); },
       {{"É necessário fazer a distribuição! ", ui::mtWarning}}},
      {"weighing required",
       [](Faturar& t) {
         t.Sql("UPDATE TALVO_VEN.PARAMETROS SET DESABILITAR_PESAGEM_BALANCAO = 0");
         t.Sql("UPDATE TALVO_VEN.CATEGORIA_PEDIDO SET CONFERIR_PESAGEM = 1");
       },
       {{"Atenção! Para este romaneio é obrigatório a pesagem do caminhão. Por favor, informe a pesagem para continuar "
         "com o faturamento!",
         ui::mtError}}},
      {"weighing without gross weight",
       [](Faturar& t) {
         // The weighing has a tare but no gross weight. It exists and is linked to the load list,
         // so the refusal concerns the missing weight and not a missing weighing.
         t.Sql("UPDATE TALVO_VEN.PARAMETROS SET DESABILITAR_PESAGEM_BALANCAO = 0");
         t.Sql("INSERT INTO TALVO_PEC.PESAGEM (ID_PESAGEM, PLACA, DATA_CRIACAO, TARA) VALUES (7, 'ABC1D23', "
               "TO_DATE('03/12/2026', 'DD/MM/YYYY'), 9000)");
         t.Sql("UPDATE TALVO_VEN.ROMANEIO SET ID_PESAGEM = 7");
       },
       {{"ATENÇÃO! A Pesagem número 7 do dia 03/12/2026 não possui \"Peso Bruto\" informado!", ui::mtWarning}}},
      {"all orders pending (\"E\")",
       [](Faturar& t) {
         // The order of the selected load list is the one made pending. Order 201 of load list 2
         // stays approved, which shows that approved orders elsewhere do not help.
         t.Sql("UPDATE TALVO_VEN.PEDIDO SET SITUACAO = 'E' WHERE SEQUENCIAL_PEDIDO = 101");
         t.Sql("UPDATE TALVO_VEN.ROMANEIO SET USUARIO_LIBERACAO_FATURAMENTO = 'ANA'");
       },
       {{"Todos os pedidos deste romaneio estão com a situação Pendente. \r\nPara faturar é necessário que haja pelo "
         "menos um pedido Aprovado.",
         ui::mtWarning}}},
      {"answered No", nullptr, {}, false, false, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Fresh rows for the case. The first pass takes down what the framework has just set up, and
    // the framework's own TearDown at the end pairs with the last SetUp made here.
    TearDown();
    SetUp();
    Carga(1, {101});
    Carga(2, {201});
    // The preparation comes after Carga, since it updates the rows made there, and before the
    // screen opens, so that the screen loads the changed values.
    if (c.prepara) c.prepara(*this);
    Abre();
    MarcaSituacoes(true, true, true, true);
    f->b_executaClick(f);
    if (!c.nenhum) Marca(1);
    if (c.selecionaDois) Marca(2);
    for (const auto& [texto, tipo] : c.mensagens)
      messages->ExpectDlg(texto, tipo, tipo == ui::mtConfirmation ? ui::mbYes | ui::mbNo : ui::mbOK,
                          tipo == ui::mtConfirmation ? ui::mrNo : ui::mrOk);
    if (c.confirmacao) Confirma(ui::mrNo);
    f->b_faturar->Click();
    // An empty queue proves that the expected messages were shown. Without this line a check that
    // stayed silent would go unnoticed, because nothing billed is also the result of a refusal.
    EXPECT_EQ(messages->Pending(), 0u);
    EXPECT_EQ(erro, "");
    EXPECT_EQ(Conta("TALVO_MAT.NOTA_SAIDA"), 0);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_VEN.PEDIDO WHERE SITUACAO = 'F'").AsInteger(), 0);
  }
}

// The weighing tolerance: a difference of exactly the maximum, or exactly minus
// the minimum, is within it (0 recorded, no release asked); one gram beyond
// records the difference, which stays when the release dialog is cancelled.
TEST_F(Faturar, WeighingToleranceIsInclusiveAndTheDifferenceStays) {
  // Traced with the shipped 149: 199 - 149 = 50 and 119 - 149 = -30 lie on the limits and record
  // 0; 199,001 gives 50,001 and 118,999 gives -30,001, which are recorded as they are and open the
  // release dialog.
  struct Caso {
    double liquido;  // net weight of the weighing
    double gravada;
    bool pedeLiberacao;
  };
  // shipped: 104 (carcass) + 0 (boxes have no gross weight) + 2 hooks x 10 + 1 pallet x 25 = 149
  for (const Caso& c : std::vector<Caso>{{199, 0, false}, {119, 0, false}, {199.001, 50.001, true}, {118.999, -30.001, true}}) {
    SCOPED_TRACE(c.liquido);
    TearDown();
    SetUp();
    Carga(1, {101});
    // Switches weighing on and gives hooks and pallets a weight. With the 2 hooks and 1 pallet set
    // on the load list below, this adds 20 + 25 = 45 to the 104 of the carcass.
    Sql("UPDATE TALVO_VEN.PARAMETROS SET DESABILITAR_PESAGEM_BALANCAO = 0, PESO_MEDIO_GANCHO = 10, PESO_MEDIO_PALLET = 25");
    Sql("INSERT INTO TALVO_PEC.PESAGEM (ID_PESAGEM, PLACA, DATA_CRIACAO, TARA, PESO_BRUTO, PESO_LIQUIDO) "
        "VALUES (7, 'ABC1D23', :d, 9000, 9200, :l)",
        {{"d", hoje}, {"l", c.liquido}});
    Sql("UPDATE TALVO_VEN.ROMANEIO SET ID_PESAGEM = 7, QUANTIDADE_GANCHO = 2, QUANTIDADE_PALLET = 1");
    Seleciona(1);
    int mostrado = 0;
    // Registered in the cases within tolerance as well, so that an unwanted dialog is counted and
    // reported by the expectation after the click.
    dialogs->On("TF_VerificaPeso", [&](ui::Form&) {
      ++mostrado;
      EXPECT_EQ(f->Q_PesoRomaneios.FieldByName("ROMANEIO").AsString(), "1");
      return static_cast<int>(ui::mrCancel);
    });
    // Within tolerance the run goes on to the confirmation, and No stops it there. Beyond it the
    // cancelled dialog ends the run earlier, so queuing a confirmation would leave an unused
    // message.
    if (!c.pedeLiberacao) Confirma(ui::mrNo);
    f->b_faturar->Click();
    EXPECT_EQ(mostrado, c.pedeLiberacao ? 1 : 0);
    EXPECT_NEAR(Valor("SELECT DIFERENCA_PESO FROM TALVO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 1").AsFloat(), c.gravada,
                1e-9);
    EXPECT_EQ(Conta("TALVO_MAT.NOTA_SAIDA"), 0);
  }
}

// The recorded difference is the one the run works out again: 900 weighed less 104 shipped gives
// 796, far above the limit of 50. As a user has already released it, the load list is billed
// without the dialog and its reason stays as written.
TEST_F(Faturar, ReleasedDivergenceBillsWithoutAskingAgain) {
  Carga(1, {101});
  Sql("UPDATE TALVO_VEN.PARAMETROS SET DESABILITAR_PESAGEM_BALANCAO = 0");
  Sql("INSERT INTO TALVO_PEC.PESAGEM (ID_PESAGEM, PLACA, DATA_CRIACAO, PESO_BRUTO, PESO_LIQUIDO) VALUES (7, 'X', :d, 1, 900)",
      {{"d", hoje}});
  Sql("UPDATE TALVO_VEN.ROMANEIO SET ID_PESAGEM = 7, DIFERENCA_PESO = 796, USUARIO_LIBERACAO_PESO = 'CHEFE', "
      "JUSTIFICATIVA_LIBERACAO_PESO = 'Carga conferida', DATA_LIBERACAO_PESO = :d",
      {{"d", hoje}});
  Seleciona(1);
  Confirma();
  Concluido();
  f->b_faturar->Click();
  EXPECT_EQ(erro, "");
  EXPECT_EQ(dialogs->Count("TF_VerificaPeso"), 0);
  EXPECT_EQ(Conta("TALVO_MAT.NOTA_SAIDA"), 1);
  EXPECT_EQ(Valor("SELECT JUSTIFICATIVA_LIBERACAO_PESO FROM TALVO_VEN.ROMANEIO").AsString(), "Carga conferida")
      << "a released load list keeps its release";
}

// --- the run ----------------------------------------------------------------------------------

// FRIG and SOAP bill each load list of the group with the date; another branch
// once, for the selected load list, without it. Merchant invoices only for the
// first two; the manifest only when the company's own carrier bills it.
TEST_F(Faturar, BranchDecidesTheCallsOfTheRun) {
  struct Caso {
    std::string ramo;
    bool transportadoraPropria;
    std::vector<std::string> faturamento, marchant, mdfe;
    // Order 101's titles: billed on invoice 501 and, with a merchant, also on
    // 503; each title of the order then takes its own invoice's number (the
    // lowest one for a title tied to the order alone), never another invoice's.
    std::vector<std::string> titulos;
    bool empresaEmDigitos = false;  // the company's number without the mask the carrier's register keeps
  };
  // Order 101 is on invoice 501 and its merchant invoice is 503, as 502 belongs to order 201. The
  // part after the dash is kept: "M503-1" becomes "503-1", and "ADI-9", tied to the order without
  // an invoice, takes the lowest number and becomes "501-9".
  const std::vector<std::string> menor = {"501-1", "501-2", "501-9", "503-1", "503-2"};
  // The load list number with "/D" means that the routine was called with a date, the bare number
  // that it got one argument. The last row repeats the own-carrier case with the company's tax
  // number in digits and must give the same calls.
  const std::vector<Caso> casos = {
      {"FRIG", false, {"1/D", "2/D"}, {"1/D"}, {}, menor},
      {"SOAP", true, {"1/D", "2/D"}, {"1/D"}, {"1", "2"}, menor},
      {"AGRI", true, {"1"}, {}, {"1"}, {"501-1", "501-2"}},
      {"AGRI", false, {"1"}, {}, {}, {"501-1", "501-2"}},
      {"SOAP", true, {"1/D", "2/D"}, {"1/D"}, {"1", "2"}, menor, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.ramo + (c.transportadoraPropria ? " own carrier" : "") + (c.empresaEmDigitos ? " in digits" : ""));
    TearDown();
    SetUp();
    Sql("UPDATE TALVO_FIS.EMPRESA SET RAMO_ATIVIDADE = :r WHERE CODIGO_EMPRESA = 1", {{"r", c.ramo}});
    Carga(1, {101});
    Carga(2, {201}, db::Value(1));
    Sql("UPDATE TALVO_VEN.ROMANEIO SET DISTRIBUIR = 'C'");
    Sql("INSERT INTO TALVO_VEN.DISTRIBUICAO_MARCHANT (ID_DISTRIBUICAO_MARCHANT, SEQUENCIAL_PEDIDO, CODIGO_CLIENTE) "
        "VALUES (1, 101, 200)");
    Sql("INSERT INTO TALVO_VEN.DISTRIBUICAO_MARCHANT_ITEM (ID_DISTRIBUICAO_MARCHANT_ITEM, ID_DISTRIBUICAO_MARCHANT, "
        "SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO, PESO_MARCHANT) VALUES (1, 1, 1, 2, 15, 20)");
    // The order's client is the merchant, and a supplier of its entity.
    Sql("UPDATE TALVO_FIN.CLIENTE SET ID_ENTIDADE = 9990 WHERE CODIGO_CLIENTE = (SELECT CODIGO_CLIENTE FROM TALVO_VEN.PEDIDO"
        " WHERE SEQUENCIAL_PEDIDO = 101)");
    Sql("INSERT INTO TALVO_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, SITUACAO) VALUES (990, 9990,"
        " 'MARCHANT', 'A')");
    if (c.transportadoraPropria)
      Sql("INSERT INTO TALVO_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, CGC, GERA_MDFE_AUTOMATICO) "
          "VALUES (9, 'Frota própria', '11.222.333/0001-81', 1)");
    // The company now holds "11222333000181" where the carrier holds the masked form. The manifest
    // is still expected, so the comparison has to look at the digits and not at the text.
    if (c.empresaEmDigitos) Sql("UPDATE TALVO_FIS.EMPRESA SET CGC = CNPJ WHERE CODIGO_EMPRESA = 1");
    std::vector<std::string> faturamento, marchant, mdfe;
    auto texto = [](const std::vector<db::Value>& a, bool comData) {
      return a[0].AsString() + (comData ? (a.size() > 1 && !a[1].IsNull() ? "/D" : "/sem data") : "");
    };
    RotinaTrocada r1("TALVO_VEN.PKG_NOTA_SAIDA.FATURAMENTO",
                     [&](db::Connection& cn, std::vector<db::Value>& a, const db::RoutineFn& o) {
                       // The size is tested first because the call without a date passes a shorter
                       // argument vector, and reading a second element would go past its end.
                       faturamento.push_back(a.size() > 1 ? texto(a, true) : a[0].AsString());
                       return o(cn, a);
                     });
    RotinaTrocada r2("TALVO_VEN.PKG_NOTA_SAIDA.GERA_NOTA_MARCHANT",
                     [&](db::Connection& cn, std::vector<db::Value>& a, const db::RoutineFn& o) {
                       marchant.push_back(texto(a, true));
                       // The real routine runs first, since the statements after it work on the
                       // invoice it has just made. That invoice is found as the highest number
                       // among those of order 101.
                       db::Value r = o(cn, a);
                       // The merchant invoice's titles come numbered apart from it, and the order holds
                       // a title of no invoice.
                       cn.Execute("UPDATE TALVO_FIN.TITULO_RECEBER SET NUMERO_TITULO = 'M' || NUMERO_TITULO"
                                  " WHERE SEQUENCIAL_NOTA_SAIDA = (SELECT MAX(SEQUENCIAL_NOTA_SAIDA)"
                                  "   FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_PEDIDO = 101)");
                       cn.Execute("INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA,"
                                  " NUMERO_TITULO) VALUES (950, 1, 'ADI-9')");
                       cn.Execute("INSERT INTO TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO_TITULO_RECEB,"
                                  " SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO) VALUES (950, 950, 101)");
                       // Titles to pay of the merchant billing on the lowest-numbered invoice, one of another invoice.
                       int k = 900;
                       // The counter is raised before use, so the titles to pay are 901, 902 and
                       // 903. The statements below tie the first two to the lowest-numbered
                       // invoice of order 101 and the third to the merchant invoice.
                       for (const char* n : {"MAR-7", "CM", "OUTRA"})
                         cn.ExecuteWith(
                             "INSERT INTO TALVO_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, NUMERO_TITULO)"
                             " VALUES (:k, 1, :n)",
                             {{"k", ++k}, {"n", n}});
                       cn.Execute("INSERT INTO TALVO_FIN.RELACIONAMENTO_TITULO_PAGAR (ID_RELACIONAMENTO_TITULO_PAGAR,"
                                  " SEQUENCIAL_TITULO_PAGAR, SEQUENCIAL_NOTA_SAIDA) SELECT T.K, T.K, N.SEQUENCIAL_NOTA_SAIDA"
                                  " FROM (SELECT 901 K FROM DUAL UNION ALL SELECT 902 FROM DUAL) T,"
                                  " (SELECT MIN(SEQUENCIAL_NOTA_SAIDA) SEQUENCIAL_NOTA_SAIDA FROM TALVO_MAT.NOTA_SAIDA"
                                  "   WHERE NOTA_SAIDA = (SELECT MIN(NOTA_SAIDA) FROM TALVO_MAT.NOTA_SAIDA"
                                  "                        WHERE SEQUENCIAL_PEDIDO = 101)) N");
                       cn.Execute("INSERT INTO TALVO_FIN.RELACIONAMENTO_TITULO_PAGAR (ID_RELACIONAMENTO_TITULO_PAGAR,"
                                  " SEQUENCIAL_TITULO_PAGAR, SEQUENCIAL_NOTA_SAIDA) SELECT 903, 903, MAX(SEQUENCIAL_NOTA_SAIDA)"
                                  " FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_PEDIDO = 101");
                       return r;
                     });
    RotinaTrocada r3("TALVO_FIS.PKG_MDFE.FATURAR_MDFE_ROMANEIO",
                     [&](db::Connection& cn, std::vector<db::Value>& a, const db::RoutineFn& o) {
                       // The second argument must be 1 in every manifest call, for the master as
                       // for the child; the recorded text holds the load list number alone.
                       EXPECT_EQ(a[1].AsInteger(), 1);
                       mdfe.push_back(a[0].AsString());
                       return o(cn, a);
                     });
    Seleciona(1);
    Confirma();
    Concluido();
    f->b_faturar->Click();
    EXPECT_EQ(erro, "");
    EXPECT_EQ(faturamento, c.faturamento);
    EXPECT_EQ(marchant, c.marchant);
    EXPECT_EQ(mdfe, c.mdfe);
    // Two orders end up billed in all rows, including those where the routine is called once for
    // load list 1. A single call without a date thus covers the child load list as well.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_VEN.PEDIDO WHERE SITUACAO = 'F'").AsInteger(), 2);
    EXPECT_EQ(f->distribuido, !c.marchant.empty());
    EXPECT_EQ(Valor("SELECT COUNT(DISTINCT SEQUENCIAL_NOTA_SAIDA) FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_PEDIDO = 101")
                  .AsInteger(),
              c.marchant.empty() ? 1 : 2);
    {
      std::vector<std::string> titulos;
      db::Statement s = session_->Prepare(
          "SELECT T.NUMERO_TITULO FROM TALVO_FIN.TITULO_RECEBER T JOIN TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER R"
          "    ON R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER"
          " WHERE R.SEQUENCIAL_PEDIDO = 101 ORDER BY T.NUMERO_TITULO");
      while (s.Step()) titulos.push_back(s.Column(0).AsString());
      s.Reset();
      EXPECT_EQ(titulos, c.titulos);
    }
    if (!c.marchant.empty()) {
      const std::string nota = Valor("SELECT MIN(NOTA_SAIDA) FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_PEDIDO = 101").AsString();
      // The lowest invoice number goes in before the dash: "MAR-7" becomes "MAR501-7". A number
      // without a suffix gets one, so "CM" becomes "CM501-2".
      EXPECT_EQ(Valor("SELECT NUMERO_TITULO FROM TALVO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 901").AsString(),
                "MAR" + nota + "-7");
      EXPECT_EQ(Valor("SELECT NUMERO_TITULO FROM TALVO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 902").AsString(),
                "CM" + nota + "-2");
      EXPECT_EQ(Valor("SELECT NUMERO_TITULO FROM TALVO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 903").AsString(),
                "OUTRA")
          << "a title of another invoice keeps its number";
    }
    // The merchant's invoice carries the distributed product, quantity, price and weight, tied to the order item.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_ITEM_PEDIDO = 101 AND "
                    "SEQUENCIAL_PRODUTO = 1 AND QUANTIDADE = 2 AND PESO = 20 AND VALOR_UNITARIO = 15")
                  .AsInteger(),
              c.marchant.empty() ? 0 : 1);
    // The merchant is owed the 20 kg at 2,50 above the order's price, due with its client's last title.
    auto txt = [this](const std::string& q) {
      const db::Value v = Valor(q);
      return v.IsNull() ? std::string("<null>") : v.AsString();
    };
    // One text checks five things at once: supplier, value, number, order and due date. The value
    // is 20 kg x (15,00 - 12,50) = 50,00, and the number carries the merchant invoice, "MAR503".
    // In the branch without merchant invoices the query finds nothing and the helper turns that
    // into "<null>".
    EXPECT_EQ(txt("SELECT T.CODIGO_FORNECEDOR || '|' || T.VALOR || '|' || T.NUMERO_TITULO || '|' || R.SEQUENCIAL_PEDIDO"
                    "  || '|' || CASE WHEN T.DATA_VENCIMENTO = (SELECT MAX(X.DATA_VENCIMENTO) FROM TALVO_FIN.TITULO_RECEBER X"
                    "                 WHERE X.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA) THEN 'ok' END"
                    "  FROM TALVO_FIN.TITULO_PAGAR T JOIN TALVO_FIN.RELACIONAMENTO_TITULO_PAGAR R"
                    "    ON R.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR"
                    " JOIN TALVO_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA"
                    " WHERE T.CODIGO_FORNECEDOR = 990"),
              c.marchant.empty() ? "<null>" : "990|50|MAR" + txt("SELECT MAX(NOTA_SAIDA) FROM TALVO_MAT.NOTA_SAIDA"
                                                                   " WHERE SEQUENCIAL_PEDIDO = 101") + "|101|ok");
  }
}

// A group of two load lists billed: invoices, items by the line rule, ICMS,
// titles per instalment with digitable lines, NF-e rows, orders "F"; and the
// undo routine gives the tables back as they were.
TEST_F(Faturar, GroupIsBilledAndUndoneExactly) {
  Carga(1, {101});
  Carga(2, {201, 202}, db::Value(1));
  Sql("UPDATE TALVO_VEN.ROMANEIO SET SEQUENCIAL_TRANSPORTADORA = NULL");
  Sql("INSERT INTO TALVO_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, PESO) "
      "VALUES (1, 101, 101, 50.2)");
  Seleciona(1);
  f->Q_Romaneio.Locate("SEQUENCIAL_ROMANEIO", db::Value(1));
  ASSERT_GT(f->Q_Romaneio.FieldByName("QUANTIDADE_BOLETOS").AsInteger(), 0);
  // Taken after the selection and before the click, so the comparison at the end covers what the
  // run and its undoing did to the tables and nothing the preparation did.
  const std::string antes = Despejo();
  Confirma();
  Concluido();
  f->b_faturar->Click();
  ASSERT_EQ(erro, "");

  // 100,5 kg x (12,50 - 2 %) = 1231,125 -> 1231,13; 3 boxes x 40,00 = 120,00
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_MAT.NOTA_SAIDA WHERE ORIGEM = 'A' AND SITUACAO = 'G'").AsInteger(), 3);
  // Three orders take three numbers in a row after 500, and the counter checked next must stand at
  // the last one used.
  EXPECT_EQ(Valor("SELECT MIN(NOTA_SAIDA) || '-' || MAX(NOTA_SAIDA) FROM TALVO_MAT.NOTA_SAIDA").AsString(), "501-503");
  EXPECT_EQ(Valor("SELECT ULTIMO_NUMERO FROM TALVO_MAT.NUMERACAO_NFE WHERE CODIGO_EMPRESA = 1").AsInteger(), 503);
  EXPECT_NEAR(Valor("SELECT SUM(TOTAL_ITEM) FROM TALVO_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_ITEM_PEDIDO = 101").AsFloat(),
              1231.13, 1e-9);
  // The two lines together: 1231,13 + 120,00 = 1351,13. The ICMS base and value further down are
  // sums of the rounded lines in the same way, 1108,02 + 108,00 and 132,96 + 12,96.
  EXPECT_NEAR(Valor("SELECT VALOR_TOTAL FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_PEDIDO = 101").AsFloat(), 1351.13, 1e-9);
  // ICMS: base 90 % of the value, 12 %: 1231,13 -> 1108,02 -> 132,96; 120 -> 108 -> 12,96
  EXPECT_NEAR(Valor("SELECT BASE_CALCULO_ICMS FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_PEDIDO = 101").AsFloat(), 1216.02,
              1e-9);
  EXPECT_NEAR(Valor("SELECT VALOR_ICMS FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_PEDIDO = 101").AsFloat(), 145.92, 1e-9);
  EXPECT_EQ(Valor("SELECT MAX(CODIGO_SITUACAO_TRIBUTARIA) || MAX(CODIGO_NATUREZA_OPERACAO) FROM TALVO_VEN.ITEM_SAIDA_PRODUTO")
                .AsString(),
            "0206101");
  // titles: half at 30 days, the rest at 60, each "<number>-n", with a line the bank accepts
  {
    // Values are compared as whole centavos. Half of 1351,13 is 675,565, rounded to 675,57 for the
    // first title; the second takes the remainder, 675,56, so that the two add up to the invoice
    // again.
    db::Statement s = session_->Prepare(
        "SELECT T.NUMERO_TITULO, T.VALOR * 100, ROUND(T.DATA_VENCIMENTO - NS.DATA_SAIDA), T.LINHA_DIGITAVEL_BOLETO,"
        "       T.NUMERO_TITULO_BANCO"
        "  FROM TALVO_FIN.TITULO_RECEBER T JOIN TALVO_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = T.SEQUENCIAL_NOTA_SAIDA"
        " WHERE NS.SEQUENCIAL_PEDIDO = 101 ORDER BY T.NUMERO_TITULO");
    std::vector<std::string> titulos;
    while (s.Step()) {
      titulos.push_back(s.Column(0).AsString() + " " + std::to_string(std::llround(s.Column(1).AsFloat())) + " " +
                        std::to_string(std::llround(s.Column(2).AsFloat())));
      // The stored line is formatted with dots and blanks, so the digits are picked out first. A
      // digitable line of a bank slip has 47 of them, and the check also verifies its check
      // digits.
      std::string digitos;
      for (char ch : s.Column(3).AsString())
        if (ch >= '0' && ch <= '9') digitos += ch;
      EXPECT_EQ(digitos.size(), 47u);
      EXPECT_TRUE(ValidaLinhaDigitavel(digitos)) << s.Column(3).AsString();
      EXPECT_FALSE(s.Column(4).IsNull());
    }
    s.Reset();
    EXPECT_EQ(titulos, (std::vector<std::string>{"501-1 67557 30", "501-2 67556 60"}));
  }
  EXPECT_EQ(Conta("TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER"), 6);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_FIN.TITULO_RECEBER WHERE LINHA_DIGITAVEL_BOLETO IS NULL").AsInteger(), 0);
  // NF-e rows with a 44-digit key whose last digit checks, items numbered, the slips' lines
  {
    db::Statement s = session_->Prepare(
        "SELECT NF.CHAVE_ACESSO, NF.SITUACAO, NF.NUMERO_DOCUMENTO, NF.LINHA_DIGITAVEL,"
        "       (SELECT COUNT(*) FROM TALVO_NFE.ITEM_NOTA_FISCAL I WHERE I.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL)"
        "  FROM TALVO_NFE.NOTA_FISCAL NF JOIN TALVO_MAT.NOTA_SAIDA NS ON NS.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL"
        " ORDER BY NF.NUMERO_DOCUMENTO");
    int n = 0;
    while (s.Step()) {
      const std::string chave = s.Column(0).AsString();
      // This must stop the test, because the substrings below would throw on a shorter key.
      ASSERT_EQ(chave.size(), 44u);
      // The key is read by position: state code at 0, the company's tax number at 6, document
      // model at 20, the number padded to nine digits at 25 and the check digit at 43. For invoice
      // 501 the padded number is "000000501".
      EXPECT_EQ(chave.substr(0, 2), "50") << "MS";
      EXPECT_EQ(chave.substr(6, 14), "11222333000181");
      EXPECT_EQ(chave.substr(20, 2), "55");
      EXPECT_EQ(chave.substr(25, 9), "000000" + s.Column(2).AsString());
      EXPECT_EQ(Modulo11(chave.substr(0, 43), 9, false), chave.substr(43));
      EXPECT_EQ(s.Column(1).AsString(), "D");
      EXPECT_NE(s.Column(3).AsString().find(" / "), std::string::npos) << "both titles' lines";
      EXPECT_EQ(s.Column(4).AsInteger(), 2);
      ++n;
    }
    s.Reset();
    // Without this count the loop would pass just as well if the query returned no row.
    EXPECT_EQ(n, 3);
  }
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_VEN.PEDIDO WHERE SITUACAO = 'F'").AsInteger(), 3);
  EXPECT_EQ(Valor("SELECT DISTRIBUIDO FROM TALVO_VEN.ITEM_PEDIDO_LOTE").AsInteger(), 1) << "the box goes with the item";
  EXPECT_EQ(Conta("TALVO.CLAUSULA_IN"), 0) << "the slip lists are cleared";

  // One call for the master undoes the whole group: the snapshot contains both load lists and
  // their three orders. It contains the invoice counter too, so the undoing has to bring that back
  // from 503 to 500.
  Sql("BEGIN TALVO_VEN.PKG_NOTA_SAIDA.DESFAZER_FATURAMENTO(1); END;");
  // The nosso-número counter is the bank's, not billing's: it keeps its numbers.
  Sql("UPDATE TALVO_FIN.BANCO SET NUMERO_BOLETO = 100");
  EXPECT_EQ(Despejo(), antes);
}

TEST_F(Faturar, UndoIsRefusedOnceAnInvoiceLeftTyping) {
  Carga(1, {101});
  // The routine is called straight from SQL, without the screen, so no slips are made and no
  // messages are needed; the test is about the undo routine alone.
  Sql("BEGIN TALVO_VEN.PKG_NOTA_SAIDA.FATURAMENTO(1); END;");
  Sql("UPDATE TALVO_NFE.NOTA_FISCAL SET SITUACAO = 'A'");
  const std::string antes = Despejo();
  try {
    Sql("BEGIN TALVO_VEN.PKG_NOTA_SAIDA.DESFAZER_FATURAMENTO(1); END;");
    // This macro records the failure and returns from the test; it throws nothing, so the handler
    // below cannot mistake it for the refusal.
    FAIL() << "refused";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("ORA-20001: A nota fiscal 501 já foi impressa, transmitida ou cancelada"),
              std::string::npos)
        << e.what();
  }
  EXPECT_EQ(Despejo(), antes);
}

// A title that received anything keeps the billing: one settled, and one
// only partly received (an amount settled, no settlement date yet).
TEST_F(Faturar, UndoIsRefusedOnceATitleReceivedAnything) {
  for (const char* recebimento : {"DATA_BAIXA = SYSDATE", "VALOR_BAIXADO = 0.01"}) {
    SCOPED_TRACE(recebimento);
    TearDown();
    SetUp();
    Carga(1, {101});
    Sql("BEGIN TALVO_VEN.PKG_NOTA_SAIDA.FATURAMENTO(1); END;");
    // One of the two titles is touched, the one with the highest number. A single receipt, even of
    // 0,01, is enough to keep the whole billing.
    Sql(std::string("UPDATE TALVO_FIN.TITULO_RECEBER SET ") + recebimento +
        " WHERE SEQUENCIAL_TITULO_RECEBER = (SELECT MAX(SEQUENCIAL_TITULO_RECEBER) FROM TALVO_FIN.TITULO_RECEBER)");
    const std::string antes = Despejo();
    try {
      Sql("BEGIN TALVO_VEN.PKG_NOTA_SAIDA.DESFAZER_FATURAMENTO(1); END;");
      // Records the failure without leaving the test, so the second way of receiving is still
      // tried when the first one is not refused.
      ADD_FAILURE() << "not refused";
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(
                    "ORA-20001: O Romaneio 1 possui títulos com recebimento: o faturamento não pode ser desfeito."),
                std::string::npos)
          << e.what();
    }
    EXPECT_EQ(Despejo(), antes);
  }
}

// The billing routine's refusals.
TEST_F(Faturar, BillingRoutineRefusals) {
  struct Caso {
    const char* nome;
    std::function<void(Faturar&)> prepara;
    std::string chamada, texto;
  };
  // Each row names the call as it is written into the SQL block, so a row can pass other arguments
  // or call the other routine. Load list 99 does not exist, and 05/12/2026 has no control row.
  const std::vector<Caso> casos = {
      {"unknown load list", nullptr, "FATURAMENTO(99)", "ORA-20001: Romaneio 99 não encontrado."},
      {"nothing approved", [](Faturar& t) { t.Sql("UPDATE TALVO_VEN.PEDIDO SET SITUACAO = 'E'"); }, "FATURAMENTO(1)",
       "ORA-20001: O Romaneio 1 não possui pedidos aprovados para faturar."},
      {"no payment condition",
       [](Faturar& t) { t.Sql("UPDATE TALVO_VEN.PEDIDO SET SEQUENCIAL_CONDICAO_PAGAMENTO = NULL"); }, "FATURAMENTO(1)",
       "ORA-20001: O pedido 101 não possui condição de pagamento."},
      {"no ICMS rule", [](Faturar& t) { t.Sql("DELETE FROM TALVO_VEN.ITEM_GRUPO_ICMS"); }, "FATURAMENTO(1)",
       "ORA-20001: O produto Carcaça bovina não possui tributação de ICMS para a categoria do pedido e o estado do "
       "cliente."},
      {"billing date not open",
       [](Faturar& t) { t.Sql("UPDATE TALVO_VEN.PARAMETROS SET ATIVAR_CONTROLE_DT_FATURAMENTO = 1"); },
       "FATURAMENTO(1, TO_DATE('05/12/2026', 'DD/MM/YYYY'))",
       "ORA-20001: A data de faturamento 05/12/2026 não está aberta."},
      {"merchant without distribution", nullptr, "GERA_NOTA_MARCHANT(1, SYSDATE)",
       "ORA-20001: O Romaneio 1 não possui distribuição de marchant para faturar."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    TearDown();
    SetUp();
    Carga(1, {101});
    if (c.prepara) c.prepara(*this);
    const std::string antes = Despejo();
    try {
      Sql("BEGIN TALVO_VEN.PKG_NOTA_SAIDA." + c.chamada + "; END;");
      ADD_FAILURE() << "not refused";
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(c.texto), std::string::npos) << e.what();
    }
    // The refusal must leave no trace, not even a used invoice number: the snapshot includes the
    // numbering table.
    EXPECT_EQ(Despejo(), antes) << "nothing written";
  }
}

// --- failures inside the transaction ----------------------------------------------------

// A failure at any step after the invoices leaves the billing tables as they
// were (nothing committed mid-run) and shows its message; the weighing
// difference and the retained ICMS-ST audit row, written before, stay.
// Slow by nature: one whole billing run per step that is made to fail, each from fresh rows.
TEST_F(Faturar, FailureAfterEachStepRollsEverythingBack) {
  struct Caso {
    const char* passo;
    std::function<void(Faturar&)> prepara;
    std::string mensagem;
  };
  const std::string erroRotina = "ORA-20001: falha injetada";
  const std::vector<Caso> casos = {
      {"slips", [](Faturar& t) { t.falhaBoleto = [] { throw std::runtime_error("Banco recusou o boleto"); }; },
       "Banco recusou o boleto"},
      {"renumbering",
       [](Faturar& t) {
         // the retained-ICMS title is renamed, and that update is refused
         t.Sql("CREATE OR REPLACE TRIGGER TALVO_FIN.TRG_FALHA BEFORE UPDATE OF NUMERO_TITULO ON TALVO_FIN.TITULO_RECEBER "
               "FOR EACH ROW BEGIN RAISE_APPLICATION_ERROR(-20001, 'falha injetada'); END;");
         // The trigger alone would not fail the case, as it needs a title that gets renamed. This
         // flag makes the billing step mark the titles as advance ICMS-ST, and the renaming that
         // follows runs into the trigger.
         t.icmsAntecipado = true;
       },
       erroRotina},
      {"merchant", [](Faturar&) {}, erroRotina},
      {"manifest",
       [](Faturar& t) {
         t.Sql("INSERT INTO TALVO_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, CGC, GERA_MDFE_AUTOMATICO) "
               "VALUES (9, 'Frota própria', '11.222.333/0001-81', 1)");
       },
       erroRotina},
      {"webhook reply", [](Faturar& t) { t.respostaWebhook = [] { return std::string("ERRO"); }; },
       "Erro ao comunicar com o WebHooks \rERRO"},
      {"webhook exception",
       [](Faturar& t) { t.respostaWebhook = []() -> std::string { throw std::runtime_error("Tempo esgotado"); }; },
       "Erro ao comunicar com o WebHooks \rTempo esgotado"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.passo);
    TearDown();
    SetUp();
    Carga(1, {101});
    Carga(2, {201}, db::Value(1));
    // weighing beyond tolerance, released; retained ICMS-ST without inbound quantity (audit on)
    Sql("UPDATE TALVO_VEN.PARAMETROS SET DESABILITAR_PESAGEM_BALANCAO = 0");
    Sql("INSERT INTO TALVO_PEC.PESAGEM (ID_PESAGEM, PLACA, DATA_CRIACAO, PESO_BRUTO, PESO_LIQUIDO) VALUES (7, 'X', :d, 1, 900)",
        {{"d", hoje}});
    // 900 weighed, 208 shipped (2 x 104): the run records 692 before the transaction
    Sql("UPDATE TALVO_VEN.ROMANEIO SET ID_PESAGEM = 7, DIFERENCA_PESO = 0 WHERE SEQUENCIAL_ROMANEIO = 1");
    Sql("UPDATE TALVO.CONFIG_TALVO SET ATIVA_LOG_AUDITORIA = 0");
    // A second rule for the same tax group, narrowed to category 1 and region 2 and marked for
    // retained ICMS-ST. With it the run finds items without enough inbound quantity and asks the
    // question that is answered Yes below.
    Sql("INSERT INTO TALVO_VEN.ITEM_GRUPO_ICMS (ID_ITEM_GRUPO_ICMS, SEQUENCIAL_GRUPO_ICMS, SEQUENCIAL_CATEGORIA_PEDIDO, "
        "CODIGO_REGIAO_UF, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA_ICMS, CALCULA_ICMSST_RETIDO_ANT) "
        "VALUES (2, 10, 1, 2, '060', 0, 1)");
    // merchant distribution and the reclassification integration
    Sql("UPDATE TALVO_VEN.ROMANEIO SET DISTRIBUIR = 'C'");
    Sql("INSERT INTO TALVO_VEN.DISTRIBUICAO_MARCHANT (ID_DISTRIBUICAO_MARCHANT, SEQUENCIAL_PEDIDO, CODIGO_CLIENTE) "
        "VALUES (1, 101, 200)");
    Sql("INSERT INTO TALVO_VEN.DISTRIBUICAO_MARCHANT_ITEM (ID_DISTRIBUICAO_MARCHANT_ITEM, ID_DISTRIBUICAO_MARCHANT, "
        "SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO, PESO_MARCHANT) VALUES (1, 1, 1, 2, 15, 20)");
    // The order's client is the merchant, and a supplier of its entity.
    Sql("UPDATE TALVO_FIN.CLIENTE SET ID_ENTIDADE = 9990 WHERE CODIGO_CLIENTE = (SELECT CODIGO_CLIENTE FROM TALVO_VEN.PEDIDO"
        " WHERE SEQUENCIAL_PEDIDO = 101)");
    Sql("INSERT INTO TALVO_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, SITUACAO) VALUES (990, 9990,"
        " 'MARCHANT', 'A')");
    // From here to the lot insert the rows make the load list one that has something to
    // reclassify: the integration and its resource, a product account on item 101, a material of
    // type "04" and a lot. The address is a local one, and the fake answers in its place.
    Sql("INSERT INTO TALVO_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL) VALUES (1, 'VelmorraWebhooks', 'http://127.0.0.1:9')");
    Sql("INSERT INTO TALVO_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_API, NOME_RECURSO) VALUES (1, 'Reclassificacao')");
    Sql("INSERT INTO TALVO_VEN.CONTA_CORRENTE_PRODUTO (SEQ_CONTA_CORRENTE, DESCRICAO) VALUES (3, 'Terceiros')");
    Sql("INSERT INTO TALVO_FIS.TIPO_ITEM_EFD (CODIGO_TIPO_ITEM_EFD, DESCRICAO) VALUES ('04', 'Produto acabado')");
    Sql("INSERT INTO TALVO_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO, CODIGO_TIPO_ITEM_EFD) VALUES (55, 'Carcaça', '04')");
    Sql("UPDATE TALVO_VEN.PRODUTO SET CODIGO_MATERIAL = 55 WHERE SEQUENCIAL_PRODUTO = 1");
    Sql("UPDATE TALVO_VEN.ITEM_PEDIDO SET SEQ_CONTA_CORRENTE_ENTRADA = 3 WHERE SEQUENCIAL_ITEM_PEDIDO = 101");
    Sql("INSERT INTO TALVO_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, PESO) "
        "VALUES (1, 101, 101, 50.2)");
    // Runs last so that the failure is laid over complete rows; the trigger of the renumbering
    // case, for instance, must not meet the updates of the preparation.
    if (c.prepara) c.prepara(*this);
    // Held through pointers because just some of the cases replace a routine. They are released at
    // the end of the loop body, which brings the real routines back before the next case.
    std::unique_ptr<RotinaTrocada> troca, antecipado;
    if (icmsAntecipado)
      antecipado = std::make_unique<RotinaTrocada>(
          "TALVO_VEN.PKG_NOTA_SAIDA.FATURAMENTO", [](db::Connection& cn, std::vector<db::Value>& a, const db::RoutineFn& o) {
            db::Value r = o(cn, a);
            cn.Execute("UPDATE TALVO_FIN.TITULO_RECEBER SET VALOR_ICMSST_ANTECIPADO = VALOR");
            return r;
          });
    // The step name is a C string, so it is turned into a std::string to compare the text and not
    // the pointer. For these two steps the routine raises instead of working, while the billing
    // before it has already written its rows.
    if (std::string(c.passo) == "merchant" || std::string(c.passo) == "manifest")
      troca = std::make_unique<RotinaTrocada>(
          std::string(c.passo) == "merchant" ? "TALVO_VEN.PKG_NOTA_SAIDA.GERA_NOTA_MARCHANT"
                                             : "TALVO_FIS.PKG_MDFE.FATURAR_MDFE_ROMANEIO",
          [](db::Connection&, std::vector<db::Value>&, const db::RoutineFn&) -> db::Value {
            db::RaiseApplicationError(20001, "falha injetada");
          });
    Seleciona(1);
    dialogs->On("TF_VerificaPeso", [](ui::Form&) { return static_cast<int>(ui::mrOk); });
    messages->ExpectDlg(
        "O Romaneio selecionado possui ítens configurados para calcular o ICMS-ST Retido Anteriormente, porém não foi "
        "encontrado quantidade suficiente destes produtos nas Notas de Entrada! Deseja continuar?",
        ui::mtConfirmation, ui::mbYes | ui::mbNo, ui::mrYes);
    // the difference as the run will record it, so that the snapshot holds it
    Sql("UPDATE TALVO_VEN.ROMANEIO SET DIFERENCA_PESO = 692 WHERE SEQUENCIAL_ROMANEIO = 1");
    const std::string antes = Despejo();
    // The value goes back to 0 after the snapshot, so the 692 checked after the click can come
    // from the run alone. As ROMANEIO is in the snapshot, the two agree just when the difference
    // stayed and the rest was rolled back.
    Sql("UPDATE TALVO_VEN.ROMANEIO SET DIFERENCA_PESO = 0 WHERE SEQUENCIAL_ROMANEIO = 1");
    Confirma();
    ReclassificacaoFalsa::chamada.clear();
    f->b_faturar->Click();
    EXPECT_EQ(erro, c.mensagem);
    EXPECT_FALSE(session_->InTransaction());
    EXPECT_EQ(Despejo(), antes);
    EXPECT_NEAR(Valor("SELECT DIFERENCA_PESO FROM TALVO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 1").AsFloat(), 692, 1e-9);
    // The audit row was written before the transaction began and survives its rollback. Exactly
    // one is expected, so a run must not log it twice.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO.LOG_TALVO WHERE FORM = 'F_Faturamento'").AsInteger(), 1);
    // Matches both webhook cases by their prefix. In them the call must have been made with the
    // time limit already set and while the billing transaction was still open, as otherwise its
    // failure could not undo the billing.
    if (std::string(c.passo).rfind("webhook", 0) == 0) {
      EXPECT_EQ(ReclassificacaoFalsa::chamada, "1/I/FAT/N");
      EXPECT_EQ(ReclassificacaoFalsa::tempo, kTempoLimiteWebhookSegundos);
      EXPECT_TRUE(ReclassificacaoFalsa::emTransacao);
    }
  }
}

// "Deseja distribuir?" Yes: the manual invoices are made inside the run's
// transaction; when the run fails afterwards, the billing, the invoice made
// by hand and its lot marks all go.
TEST_F(Faturar, ManualInvoiceInsideTheRunGoesWithItsRollback) {
  Carga(1, {101});
  // Without the automatic distribution that SetUp chose, the run asks whether to distribute and,
  // on Yes, opens the screen for manual invoices.
  Sql("UPDATE TALVO_VEN.PARAMETROS SET DISTRIBUICAO_MARCHANT = NULL");
  Sql("UPDATE TALVO_VEN.ROMANEIO SET DISTRIBUIR = 'C'");
  Sql("UPDATE TALVO_VEN.ITEM_PEDIDO SET QUANTIDADE_EXPEDIDO = 20 WHERE SEQUENCIAL_ITEM_PEDIDO = 101");
  Sql("INSERT INTO TALVO_VEN.ITEM_GRUPO_ICMS (ID_ITEM_GRUPO_ICMS, SEQUENCIAL_GRUPO_ICMS, SEQUENCIAL_CATEGORIA_PEDIDO, "
      "CODIGO_REGIAO_UF, CODIGO_SITUACAO_TRIBUTARIA, CODIGO_NATUREZA_OPERACAO) VALUES (3, 10, 1, 2, '000', '6101')");
  Sql("INSERT INTO TALVO_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, PESO, "
      "DISTRIBUIDO) VALUES (1, 101, 101, 50.2, 0)");
  Sql("INSERT INTO TALVO_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL) VALUES (1, 'VelmorraWebhooks', 'http://127.0.0.1:9')");
  Sql("INSERT INTO TALVO_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_API, NOME_RECURSO) VALUES (1, 'Reclassificacao')");
  Sql("INSERT INTO TALVO_VEN.CONTA_CORRENTE_PRODUTO (SEQ_CONTA_CORRENTE, DESCRICAO) VALUES (3, 'Terceiros')");
  Sql("UPDATE TALVO_VEN.ITEM_PEDIDO SET SEQ_CONTA_CORRENTE_ENTRADA = 3 WHERE SEQUENCIAL_ITEM_PEDIDO = 101");
  Sql("INSERT INTO TALVO_FIS.TIPO_ITEM_EFD (CODIGO_TIPO_ITEM_EFD, DESCRICAO) VALUES ('04', 'Produto acabado')");
  Sql("INSERT INTO TALVO_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO, CODIGO_TIPO_ITEM_EFD) VALUES (55, 'Carcaça', '04')");
  Sql("UPDATE TALVO_VEN.PRODUTO SET CODIGO_MATERIAL = 55 WHERE SEQUENCIAL_PRODUTO = 1");
  // The webhook comes after the manual invoices in the run, so its refusal strikes when both the
  // billed invoices and the one made by hand are in the tables.
  respostaWebhook = [] { return std::string("ERRO"); };
  Seleciona(1);
  const std::string antes = Despejo();
  Confirma();
  messages->ExpectDlg("Deseja distribuir?", ui::mtConfirmation, ui::mbYes | ui::mbNo, ui::mrYes);
  messages->ExpectDlg("Já existe Nota para o cliente nesta data! Deseja continuar?", ui::mtConfirmation,
                      ui::mbYes | ui::mbNo, ui::mrYes);
  messages->ExpectBox("Deseja Sair?", "Confirmação", ui::IDYES);
  bool dentro = false, marcado = false;  // marcado: the manual item saved
  dialogs->On("TF_Gera_Nota_Saida_Produto", [&](ui::Form& d) {
    auto& p = static_cast<TF_Gera_Nota_Saida_Produto&>(d);
    p.MainTable->FieldByName("CODIGO_PRODUTO").SetAsString("1001");
    // No user types here: the field value is pushed into the control and its exit handler is
    // called directly, which is what looks the product up before the quantity is entered and the
    // item saved.
    p.DBEdit1->Refresh();
    p.DBEdit1Exit(p.DBEdit1);
    p.MainTable->FieldByName("QUANTIDADE").SetAsFloat(1);
    p.Grava();
    // Kind "NF" singles out the invoice made by hand, since those of the run take "NFE" from the
    // order category. The count is taken while the transaction is open, as the rollback will
    // remove the row.
    marcado = Valor("SELECT COUNT(*) FROM TALVO_VEN.ITEM_SAIDA_PRODUTO I JOIN TALVO_MAT.NOTA_SAIDA N "
                    "ON N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA WHERE N.ESPECIE = 'NF'").AsInteger() == 1;
    return static_cast<int>(ui::mrCancel);
  });
  dialogs->On("TF_Gera_Nota_Saida", [&](ui::Form& g) {
    dentro = session_->InTransaction();
    auto& tela = static_cast<TF_Gera_Nota_Saida&>(g);
    tela.Edit2->SetText("200");
    tela.b_executa->Click();
    EXPECT_TRUE(session_->InTransaction()) << "the header and the item committed nothing";
    return static_cast<int>(ui::mrCancel);
  });
  f->b_faturar->Click();
  // The two flags prove that the dialogs really opened and saved an item. Otherwise a run that
  // skipped them would also end with unchanged tables and the test would pass for nothing.
  EXPECT_TRUE(dentro);
  EXPECT_TRUE(marcado);
  EXPECT_EQ(erro, "Erro ao comunicar com o WebHooks \rERRO");
  EXPECT_FALSE(session_->InTransaction());
  EXPECT_EQ(Despejo(), antes);
}

TEST_F(Faturar, NeighbourNotAvailableRollsBackWithItsMessage) {
  Carga(1, {101});
  // An empty factory means that the slip module is not there. TearDown restores the saved one, so
  // the change ends with this test.
  FabricaBoletoFaturamento() = nullptr;
  Seleciona(1);
  const std::string antes = Despejo();
  Confirma();
  messages->ExpectDlg(TextoFuncaoNaoDisponivel("Geração de Boletos"), ui::mtInformation, ui::mbOK);
  f->b_faturar->Click();
  // The run reports this case itself with an information message, so no exception reaches the
  // application's handler, and yet the invoices made before the slips are gone.
  EXPECT_EQ(erro, "");
  EXPECT_EQ(Despejo(), antes);
}

TEST_F(Faturar, OrderExportRoutinesAreLookedUpOnlyAmongTheirOwn) {
  Carga(1, {101, 102});
  Sql("UPDATE TALVO_VEN.PEDIDO SET SITUACAO = 'F' WHERE SEQUENCIAL_PEDIDO = 102");
  Sql("INSERT INTO TALVO_VEN.ARQUIVO_FATURAMENTO (ID_ARQUIVO_FATURAMENTO, DESCRICAO, COMANDO) VALUES (1, 'EDI', :c)",
      {{"c", "executa_faturamento"}});
  Sql("UPDATE TALVO_FIN.CLIENTE SET ID_ARQUIVO_FATURAMENTO = 1");
  Sql("INSERT INTO TALVO_VEN.ENVIO_ARQUIVO_FATURAMENTO (ID_ENVIO_ARQUIVO_FATURAMENTO, SEQUENCIAL_PEDIDO, SITUACAO_ENVIO) "
      "VALUES (1, 102, 0)");
  Sql("INSERT INTO TALVO_VEN.ENVIO_ARQUIVO_FATURAMENTO (ID_ENVIO_ARQUIVO_FATURAMENTO, SEQUENCIAL_PEDIDO, SITUACAO_ENVIO) "
      "VALUES (2, 102, 1)");
  std::vector<std::string> chamadas;
  // The table of export routines outlives the test, and this entry captures a local vector by
  // reference. It has to be erased before the test ends, which happens right after the second
  // click.
  RotinasExportacaoPedido()["EDI_PEDIDO"] = [&](db::Query& q) {
    chamadas.push_back(q.FieldByName("SEQUENCIAL_PEDIDO").AsString() + "/" + q.FieldByName("SITUACAO_NOTA").AsString());
  };
  Seleciona(1);
  // a form export's name is not an order-export routine
  messages->ExpectDlg("Não foi possível gerar os arquivos de Exportação de Pedido!", ui::mtError, ui::mbOK);
  // The export is done before the confirmation, and its failure does not stop the run: the error
  // message is followed by the question. Answering No keeps the run from billing order 101.
  Confirma(ui::mrNo);
  f->b_faturar->Click();
  // Small letters and blanks around the name must not matter; the command still has to find
  // "EDI_PEDIDO". The routine is then called once, for the billed order 102 and not for the
  // approved 101.
  Sql("UPDATE TALVO_VEN.ARQUIVO_FATURAMENTO SET COMANDO = ' edi_pedido '");
  Seleciona(1);
  Confirma(ui::mrNo);
  f->b_faturar->Click();
  RotinasExportacaoPedido().erase("EDI_PEDIDO");
  EXPECT_EQ(chamadas, (std::vector<std::string>{"102/D"}));
  EXPECT_EQ(Conta("TALVO_VEN.ENVIO_ARQUIVO_FATURAMENTO"), 1) << "only pending sends are cleared";
  EXPECT_EQ(erro, "");
}

// --- early billing ------------------------------------------------------------------------

TEST_F(Faturar, EarlyBillingWithoutAnInvoiceBillsNothing) {
  Carga(1, {101});
  Sql("INSERT INTO TALVO_VEN.CONTAINER (ID_CONTAINER, SEQUENCIAL_PEDIDO, NUMERO_CONTAINER, FATURAMENTO_ANTECIPADO) "
      "VALUES (1, 101, 'MSCU1234567', 1)");
  Seleciona(1);
  // The dialog is the way the run learns which invoice was issued early. Leaving 0 and closing
  // with OK counts as no invoice, so the run ends with the message below and the order stays
  // approved.
  dialogs->On("TF_FaturamentoAntecipadoContainer", [](ui::Form& fm) {
    auto& d = dynamic_cast<TF_FaturamentoAntecipadoContainer&>(fm);
    EXPECT_EQ(d.SequencialRomaneio, 1);
    d.SequencialNotaFiscalAntecipada = 0;
    return static_cast<int>(ui::mrOk);
  });
  messages->ExpectDlg("ATENÇÃO! Nota Fiscal Antecipada não informada. O Faturamento será abortado.", ui::mtError, ui::mbOK);
  f->b_faturar->Click();
  EXPECT_EQ(Valor("SELECT SITUACAO FROM TALVO_VEN.PEDIDO").AsString(), "A");

  Nota(900, 101, "G");
  // Puts the order back to approved after the invoice was added, so the "F" expected below must
  // come from the run.
  Sql("UPDATE TALVO_VEN.PEDIDO SET SITUACAO = 'A'");
  dialogs->On("TF_FaturamentoAntecipadoContainer", [](ui::Form& fm) {
    dynamic_cast<TF_FaturamentoAntecipadoContainer&>(fm).SequencialNotaFiscalAntecipada = 900;
    return static_cast<int>(ui::mrOk);
  });
  Seleciona(1);
  // No message is queued: with an early invoice given, the run asks for no confirmation and
  // announces no end. It closes the order and notes invoice 900 on the container, and it makes no
  // new invoice.
  f->b_faturar->Click();
  EXPECT_EQ(erro, "");
  EXPECT_EQ(Valor("SELECT SITUACAO FROM TALVO_VEN.PEDIDO").AsString(), "F");
  EXPECT_EQ(Valor("SELECT SEQUENCIAL_NOTA_ANTECIPADA FROM TALVO_VEN.CONTAINER").AsInteger(), 900);
}

// The first container of the load list decides; a later one marked for early billing does not.
TEST_F(Faturar, TheFirstContainerDecidesEarlyBilling) {
  // Two orders with a container each. The lower container number has the early-billing mark off
  // and the other has it on, so the dialog must stay closed and both orders go through the normal
  // run.
  Carga(1, {101, 102});
  Sql("INSERT INTO TALVO_VEN.CONTAINER (ID_CONTAINER, SEQUENCIAL_PEDIDO, NUMERO_CONTAINER, FATURAMENTO_ANTECIPADO) "
      "VALUES (1, 101, 'MSCU1234567', 0)");
  Sql("INSERT INTO TALVO_VEN.CONTAINER (ID_CONTAINER, SEQUENCIAL_PEDIDO, NUMERO_CONTAINER, FATURAMENTO_ANTECIPADO) "
      "VALUES (2, 102, 'MSCU7654321', 1)");
  dialogs->On("TF_FaturamentoAntecipadoContainer", [](ui::Form&) {
    ADD_FAILURE() << "the first container is not billed early";
    return static_cast<int>(ui::mrCancel);
  });
  Seleciona(1);
  Confirma();
  Concluido();
  f->b_faturar->Click();
  EXPECT_EQ(erro, "");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_VEN.PEDIDO WHERE SITUACAO = 'F'").AsInteger(), 2);
}

// --- billing date ---------------------------------------------------------------------------

// With the billing-date control on, the day's counters show the run's invoices
// as soon as it ends, without "Atualizar".
TEST_F(Faturar, TilesCountTheRunsInvoicesWhenItEnds) {
  Sql("UPDATE TALVO_VEN.PARAMETROS SET ATIVAR_CONTROLE_DT_FATURAMENTO = 1");
  Sql("INSERT INTO TALVO_FIS.CONTROLE_DATA_FATURAMENTO (ID_CONTROLE_DATA_FATURAMENTO, CODIGO_EMPRESA, "
      "DATA_FATURAMENTO, SITUACAO) VALUES (1, 1, :d, 'A')",
      {{"d", hoje}});
  Carga(1, {101, 102});
  Seleciona(1);
  // Looks the counter up by its code "DI" at the moment of the call. If the tile is missing, the
  // text returned makes the comparison fail with a readable reason.
  auto digitacao = [this] {
    for (const auto& t : f->tiles)
      if (t.codigo == "DI") return t.contador->Caption();
    return std::string("no tile");
  };
  ASSERT_EQ(digitacao(), "0");
  Confirma();
  Concluido();
  f->b_faturar->Click();
  ASSERT_EQ(erro, "");
  // Fixes the number in the database first, two orders giving two invoices in state "D". If the
  // next line fails, the fault lies in refreshing the counter and not in the billing.
  ASSERT_EQ(Valor("SELECT COUNT(*) FROM TALVO_NFE.NOTA_FISCAL WHERE SITUACAO = 'D'").AsInteger(), 2);
  EXPECT_EQ(digitacao(), "2");
}

TEST_F(Faturar, BillingDateOpenAndClose) {
  Sql("UPDATE TALVO_VEN.PARAMETROS SET ATIVAR_CONTROLE_DT_FATURAMENTO = 1");
  Abre();
  const std::string dia = db::FormatDateTime("dd/mm/yyyy", f->DezeziDateTimeEdit3_new->Date());
  // MAX over an empty table gives one row with a null, which reads as an empty text. That lets the
  // test tell "no control row yet" from a state without a separate query.
  auto situacao = [&] {
    return Valor("SELECT MAX(SITUACAO) FROM TALVO_FIS.CONTROLE_DATA_FATURAMENTO").AsString();
  };
  const std::string abrir = "Deseja Abrir o Faturamento do dia " + dia + "?";
  const std::string fechar = "Deseja Fechar o Faturamento do dia " + dia + "?";
  const auto sim = ui::mbYes | ui::mbNo;

  messages->ExpectDlg(abrir, ui::mtConfirmation, sim, ui::mrNo);
  f->btn_abrir->Click();
  EXPECT_EQ(situacao(), "");
  messages->ExpectDlg(abrir, ui::mtConfirmation, sim, ui::mrYes);
  f->btn_abrir->Click();
  EXPECT_EQ(situacao(), "A");
  EXPECT_FALSE(f->btn_abrir->isEnabled()) << "the state is refreshed";
  // The button is disabled by now, but the click is made from code and still runs the handler.
  // This reaches the refusal of the database routine, which the screen shows as a message instead
  // of letting the exception through.
  messages->ExpectDlg(abrir, ui::mtConfirmation, sim, ui::mrYes);
  messages->ExpectDlg("Erro: ORA-20001: A data de faturamento " + dia + " já está aberta.", ui::mtInformation, ui::mbOK);
  f->btn_abrir->Click();

  // a contingency invoice not transmitted: the question, No keeps the day open
  Romaneio r;
  r.seq = 1;
  Cria(r);
  Pedido(101, 1, "F");
  Nota(101, 101, "G", "P", 2);
  messages->ExpectDlg(fechar, ui::mtConfirmation, sim, ui::mrYes);
  messages->ExpectDlg("Encontramos notas em contingência que não foram transmitidas ainda. Deseja continuar?",
                      ui::mtConfirmation, sim, ui::mrNo);
  f->btn_Fechar->Click();
  EXPECT_EQ(situacao(), "A");
  // The same two questions again, now answered Yes twice: the untransmitted contingency invoice is
  // a warning that the user may pass, not a bar to closing the day.
  messages->ExpectDlg(fechar, ui::mtConfirmation, sim, ui::mrYes);
  messages->ExpectDlg("Encontramos notas em contingência que não foram transmitidas ainda. Deseja continuar?",
                      ui::mtConfirmation, sim, ui::mrYes);
  f->btn_Fechar->Click();
  EXPECT_EQ(situacao(), "F");
  EXPECT_EQ(Valor("SELECT USUARIO_FECHAMENTO FROM TALVO_FIS.CONTROLE_DATA_FATURAMENTO").AsString(), "FATURISTA");

  // A closed day has a message of its own, different from the one for a day already open, and the
  // button does not reopen it.
  messages->ExpectDlg(abrir, ui::mtConfirmation, sim, ui::mrYes);
  messages->ExpectDlg("Erro: ORA-20001: A data de faturamento " + dia + " está fechada.", ui::mtInformation, ui::mbOK);
  f->btn_abrir->Click();
}

}  // namespace
