// Checks before a document goes out: the bank slip of a title or of an
// invoice's titles, the user's right to emit CT-e, and the order category.
#include <gtest/gtest.h>

#include <memory>

#include "foundation/U_TALVO_Checks.h"
#include "foundation/tests/TestSession.h"
#include "platform/ui/Events.h"
#include "platform/ui/Testing.h"

namespace {

const char* const kSemTransmissao = "ATENÇÃO: o boleto só poderá ser impresso após a transmissão da nota !";
const char* const kAdvertencia = ".:: Advertência ::.";

std::string NaoHomologada(const std::string& conta, const std::string& especie) {
  return "ATENÇÃO: Não está homologada a impressão de boleto para a conta " + conta + ", espécie de cobrança " +
         especie + "  e não será possível a emissão do boleto, por favor, contacte o administrador do sistema!";
}

class ChecagensImpressao : public TestSession {
protected:
  struct Caixa {
    std::string texto, titulo;
    TIconeMensagem icone;
    bool operator==(const Caixa&) const = default;
  };

  void SetUp() override {
    TestSession::SetUp();
    anterior_ = CaixaMensagemChecagens;
    CaixaMensagemChecagens = [this](const std::string& texto, const std::string& titulo, TIconeMensagem icone) {
      caixas.push_back({texto, titulo, icone});
    };
  }
  void TearDown() override {
    CaixaMensagemChecagens = anterior_;
    TestSession::TearDown();
  }

  // Bank 1 defaults to account 10; bank 2 has no default account.
  // Species 1 prints on accounts 10 and 11; species 2 and 3 print nowhere.
  void ContasEHomologacoes() {
    Sql("INSERT INTO TALVO_FIN.BANCO (CODIGO_BANCO, NOME, SEQUENCIAL_CONTA_CORRENTE) VALUES (1, 'Banco Um', 10)");
    Sql("INSERT INTO TALVO_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (2, 'Banco Dois')");
    Sql("INSERT INTO TALVO_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, NUMERO_CONTA, DIGITO) "
        "VALUES (10, 1, '1111', '1')");
    Sql("INSERT INTO TALVO_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, NUMERO_CONTA, DIGITO) "
        "VALUES (11, 1, '2222', '2')");
    Sql("INSERT INTO TALVO_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, NUMERO_CONTA) "
        "VALUES (12, 1, '3333')");
    // Not homologated by its flag, yet the row is what releases printing.
    Sql("INSERT INTO TALVO_FIN.HOMOLOGACAO_BOLETO (ID_ESPECIE_COBRANCA, SEQUENCIAL_CONTA_CORRENTE, HOMOLOGADO) "
        "VALUES (1, 10, 0)");
    Sql("INSERT INTO TALVO_FIN.HOMOLOGACAO_BOLETO (ID_ESPECIE_COBRANCA, SEQUENCIAL_CONTA_CORRENTE, HOMOLOGADO) "
        "VALUES (1, 11, 1)");
  }

  // An invoice with an NF-e (situacao null: none issued).
  void Nota(int seq, const char* situacao, int formaEmissao) {
    if (situacao) {
      Sql("INSERT INTO TALVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SEQUENCIAL_NOTA_SAIDA, SITUACAO, "
          "FORMA_EMISSAO) VALUES (:id, 1, :s, :situacao, :forma)",
          {{"id", seq + 1000}, {"s", seq}, {"situacao", situacao}, {"forma", formaEmissao}});
    }
    Sql("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ID_NOTA_FISCAL) "
        "VALUES (:s, 1, :s, :id)",
        {{"s", seq}, {"id", situacao ? db::Value(seq + 1000) : db::Value()}});
  }

  void Titulo(int seq, int especie, int banco, db::Value conta, db::Value correspondente, db::Value nota) {
    Sql("INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, "
        "ID_ESPECIE_COBRANCA, CODIGO_BANCO, SEQUENCIAL_CONTA_CORRENTE, SEQ_CONTA_CORRESPONDENTE, "
        "SEQUENCIAL_NOTA_SAIDA) VALUES (:s, 1, :s, :e, :b, :c, :cc, :n)",
        {{"s", seq}, {"e", especie}, {"b", banco}, {"c", conta}, {"cc", correspondente}, {"n", nota}});
    if (!nota.IsNull())
      Sql("INSERT INTO TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) "
          "VALUES (:s, :n)",
          {{"s", seq}, {"n", nota}});
  }

  std::vector<Caixa> caixas;

private:
  decltype(CaixaMensagemChecagens) anterior_;
};

const db::Value kNenhum;

}  // namespace

TEST_F(ChecagensImpressao, PodeImprimirBoletoByAccountHomologationAndTransmission) {
  ContasEHomologacoes();
  Nota(1, "A", 1);     // authorised
  Nota(2, "E", 1);     // sent, not yet authorised, normal emission
  Nota(3, "E", 9);     // contingency emission
  Nota(4, nullptr, 0);  // no NF-e issued for it
  Titulo(20, 1, 2, kNenhum, kNenhum, kNenhum);  // bank without default account, no account of its own
  Titulo(21, 2, 1, kNenhum, kNenhum, 1);        // species 2 on the bank's default account
  Titulo(22, 1, 1, 11, 12, 1);                  // the correspondent account 12 goes first
  Titulo(23, 1, 1, 11, kNenhum, kNenhum);       // own account, no invoice
  Titulo(24, 1, 1, kNenhum, kNenhum, 1);        // the bank's account, authorised NF-e
  Titulo(25, 1, 1, kNenhum, kNenhum, 2);
  Titulo(26, 1, 1, kNenhum, kNenhum, 3);
  Titulo(27, 1, 1, kNenhum, kNenhum, 4);

  struct Caso {
    int titulo;
    bool pode;
    std::vector<Caixa> caixas;
  } casos[] = {
      {999, false, {}},
      {20, false, {}},
      {21, false, {{NaoHomologada("1111-1", "00002"), kAdvertencia, TIconeMensagem::Aviso}}},
      {22, false, {{NaoHomologada("3333-", "00001"), kAdvertencia, TIconeMensagem::Aviso}}},
      {23, true, {}},
      {24, true, {}},
      {25, false, {{kSemTransmissao, kAdvertencia, TIconeMensagem::Aviso}}},
      {26, true, {}},
      {27, true, {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.titulo);
    caixas.clear();
    EXPECT_EQ(PodeImprimirBoleto("qualquer origem", c.titulo), c.pode);
    EXPECT_EQ(caixas, c.caixas);
  }
}

TEST_F(ChecagensImpressao, PodeImprimirBoletosNotaChecksEveryGroupOfTheInvoice) {
  ContasEHomologacoes();
  Nota(1, "A", 1);
  Nota(2, "E", 1);
  Nota(3, "A", 1);
  Nota(4, "A", 1);
  // Invoice 1: species 1 on account 10 (two titles), species 2 and species 3 on account 10.
  Titulo(30, 1, 1, kNenhum, kNenhum, 1);
  Titulo(31, 1, 1, 10, kNenhum, 1);
  Titulo(32, 3, 1, kNenhum, kNenhum, 1);
  Titulo(33, 2, 1, kNenhum, kNenhum, 1);
  // Invoice 2, not transmitted: two groups, each says so.
  Titulo(40, 1, 1, kNenhum, kNenhum, 2);
  Titulo(41, 1, 1, 11, kNenhum, 2);
  // Invoice 3: every title releasable.
  Titulo(50, 1, 1, kNenhum, kNenhum, 3);
  Titulo(51, 1, 1, 11, kNenhum, 3);

  struct Caso {
    int nota;
    bool pode;
    std::vector<Caixa> caixas;
  } casos[] = {
      {1, false,
       {{NaoHomologada("1111-1", "00003"), kAdvertencia, TIconeMensagem::Aviso},
        {NaoHomologada("1111-1", "00002"), kAdvertencia, TIconeMensagem::Aviso}}},
      {2, false,
       {{kSemTransmissao, kAdvertencia, TIconeMensagem::Aviso}, {kSemTransmissao, kAdvertencia, TIconeMensagem::Aviso}}},
      {3, true, {}},
      {4, true, {}},  // no title
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nota);
    caixas.clear();
    sent.clear();
    EXPECT_EQ(PodeImprimirBoletosNota(c.nota), c.pode);
    EXPECT_EQ(caixas, c.caixas);
  }
  // The two titles of species 1 on account 10 of invoice 1 are one group: three checks, not four.
  caixas.clear();
  sent.clear();
  PodeImprimirBoletosNota(1);
  EXPECT_EQ(std::count_if(sent.begin(), sent.end(),
                          [](const std::string& s) { return s.find("from talvo_fin.homologacao_boleto") != s.npos; }),
            3);
}

TEST_F(ChecagensImpressao, VerificaPermissaoCTeStopsUsersWithoutThePermission) {
  const std::string aviso =
      "O seu Usuário não tem Permissão para Manifestar um CTe (Cadastro de Funcionário aba \"Permissões\" sub-aba "
      "\"CTe\". Por Favor Verifique!";
  struct Caso {
    const char* usuario;
    db::Value permissao;
    bool temFuncionario;
    bool permitido;
  } casos[] = {
      {"permitido", 1, true, true},
      {"em_branco", kNenhum, true, true},  // not filled in counts as allowed
      {"negado", 0, true, false},
      {"sem_cadastro", kNenhum, false, false},
  };
  int id = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.usuario);
    session->CreateUser(c.usuario, "pw");
    if (c.temFuncionario)
      Sql("INSERT INTO TALVO_RH.FUNCIONARIO (ID_FUNCIONARIO, USERNAME, CTE_PERMITIR_FATURAR) "
          "VALUES (:id, UPPER(:u), :p)",
          {{"id", ++id}, {"u", c.usuario}, {"p", c.permissao}});
    session->Login(c.usuario, "pw");

    auto mensagens = std::make_shared<ui::testing::ScriptedMessages>();
    ui::ScopedMessageService servico(mensagens);
    if (!c.permitido) mensagens->ExpectDlg(aviso, ui::mtWarning, ui::mbOK);
    if (c.permitido)
      EXPECT_NO_THROW(VerificaPermissaoCTe());
    else
      EXPECT_THROW(VerificaPermissaoCTe(), ui::EAbort);
    EXPECT_EQ(mensagens->Shown().size(), c.permitido ? 0u : 1u);
    EXPECT_EQ(mensagens->Pending(), 0u);
  }
}

TEST_F(ChecagensImpressao, CategoriaPedidoAtivaRefusesUnknownAndDeactivatedCategories) {
  Sql("INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA) VALUES (1, 'Ativa', 1)");
  Sql("INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA) VALUES (2, 'Inativa', 0)");
  struct Caso {
    double categoria;
    bool ativa;
    std::vector<Caixa> caixas;
    bool consulta;
  } casos[] = {
      {0, true, {}, false},  // no category: nothing to ask
      {1, true, {}, true},
      {2, false, {{"Atenção! Esta categoria está desativada!", "Atenção", TIconeMensagem::Erro}}, true},
      {3, false, {{"Categoria não cadastrada!", "Atenção", TIconeMensagem::Aviso}}, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.categoria);
    caixas.clear();
    sent.clear();
    EXPECT_EQ(CategoriaPedidoAtiva(c.categoria), c.ativa);
    EXPECT_EQ(caixas, c.caixas);
    EXPECT_EQ(sent.empty(), !c.consulta);
  }
}
