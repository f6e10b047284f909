// The client role form: a new client from an entity, the checks before the
// client row is written, the database's refusals, the billing postal code,
// delivery places and maps, credit requests and documents, the simulator,
// owners and attachments.
#include <QDir>
#include <QFile>
#include <cmath>
#include <memory>

#include "foundation/C_PesquisaGlobal.h"
#include "platform/db/tests/NumericLocale.h"
#include "platform/sys/PrivateFiles.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screenshot.h"
#include "registry/U_Entidade2.h"
#include "registry/U_Entidade2_Cliente.h"
#include "registry/U_Entidade2_Cliente_Anexo.h"
#include "registry/U_Entidade2_Cliente_Dependente.h"
#include "registry/U_Entidade2_Cliente_Detalhe_Especie_Cobranca.h"
#include "registry/U_Entidade2_Cliente_Detalhe_Historico_Ocorrencia.h"
#include "registry/U_Entidade2_Cliente_Itens_Instrucao_Cobranca.h"
#include "registry/U_Entidade2_Cliente_Documento_Credito.h"
#include "registry/U_Entidade2_Cliente_EnderecoR.h"
#include "registry/U_Entidade2_Cliente_Local_Entrega.h"
#include "registry/U_Entidade2_Cliente_Proprietario.h"
#include "registry/U_Entidade2_Cliente_Solicitacao_Credito.h"
#include "registry/U_Entidade2_Detalhe.h"
#include "registry/U_Simulador_Credito.h"
#include "registry/tests/ClienteFormFixture.h"

namespace {

// The taxpayer lookup, counting its calls.
struct SefazFalso : IConsultaSefaz {
  static inline int chamadas = 0;
  int ConsultaCNPJ(const std::string& documento, const std::string&, double) override {
    ++chamadas;
    XMLCadastro.CNPJ = documento;
    XMLCadastro.SituacaoCadastro = "1";
    return 0;
  }
  int ConsultaNovoCNPJ(const std::string&, double) override { return -1; }
};

// The postal-code service with a scripted answer.
struct CepFalso : IConsultaCEP {
  static inline int resposta = 0;
  static inline TDadosCEP dados;
  static inline int chamadas = 0;
  int Consulta(const std::string&) override {
    ++chamadas;
    Dados = dados;
    return resposta;
  }
  int Pesquisa() override { return Consulta(dados.CEP); }
};

class Cliente : public ClienteFormTest {
protected:
  void SetUp() override {
    ClienteFormTest::SetUp();
    FabricaConsultaSefaz() = [] { return std::unique_ptr<IConsultaSefaz>(new SefazFalso()); };
    FabricaConsultaCep() = [] { return std::unique_ptr<IConsultaCEP>(new CepFalso()); };
    AbreNoShell() = [this](const std::string& alvo) {
      abertos.push_back(alvo);
      return true;
    };
    SefazFalso::chamadas = 0;
    CepFalso::chamadas = 0;
    CepFalso::resposta = 0;
    CepFalso::dados = {0, "5002704", "79002-000", "Rua 14 de Julho", "MS", "Campo Grande", "Centro"};
    Sql("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'FRIGORIFICO')");
    Sql("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(1); END;");
    Sql("INSERT INTO TALVO_FIN.SITUACAO_CLIENTE VALUES (11, 1, 'NORMAL')");
    Sql("INSERT INTO TALVO_FIN.SITUACAO_CLIENTE VALUES (12, 2, 'BLOQUEADO')");
    Sql("INSERT INTO TALVO_FIN.TIPO_CADASTRO (ID_TIPO_CADASTRO, CODIGO, DESCRICAO) VALUES (21, 1, 'VAREJO')");
    Sql("INSERT INTO TALVO_FIN.TIPO_CADASTRO (ID_TIPO_CADASTRO, CODIGO, DESCRICAO) VALUES (22, 2, 'ATACADO')");
    Sql("INSERT INTO TALVO_FIN.TIPO_CADASTRO_USUARIO VALUES (21, '" + usuario_ + "')");
    Entidade(1, "SUPERMERCADO BOA COMPRA LTDA", "J", "22.333.444/0001-81");
    Papel(1, 1);
    Sql("UPDATE TALVO_FIN.CLIENTE SET SEQUENCIAL_SITUACAO_CLIENTE = 11, ID_TIPO_CADASTRO = 21, TIPO_TROCA = 'CH',"
        " ESPECIE_PAGAMENTO = 'CO', CEP_COBRANCA = '79002-000', CGC = '22.333.444/0001-81' WHERE ID_ENTIDADE = 1");
    Entidade(10, "MERCADO NOVO LTDA", "J", "11.222.333/0001-81");
  }
  // A message box of the application's error handler (an exception out of a click).
  void EsperaErro(const std::string& texto) {
    ui::testing::ScriptedMessages::Expectation e;
    e.kind = ui::MessageKind::MessageBox;
    e.text = texto;
    messages->Expect(e);
  }

  std::vector<std::string> abertos;
};

}  // namespace

// --- a new client ------------------------------------------------------------------------

TEST_F(Cliente, ANewClientKeepsItsDefaultsAndTheTaxpayerLookupRunsOnlyOnItsFirstSave) {
  Abre(10);
  ASSERT_EQ(c->qryCliente.State(), db::DataSetState::Insert);
  EXPECT_EQ(C("ORIGEM").AsString(), "C");
  EXPECT_EQ(C("RAZAO_SOCIAL").AsString(), "MERCADO NOVO LTDA");
  EXPECT_EQ(C("CEP_COBRANCA").AsString(), "79002-000");
  EXPECT_TRUE(c->DBESITUACAO->Enabled()) << "a new client chooses its situation";
  EXPECT_EQ(c->PageControl1->ActivePage(), c->tsDadosPessoais);
  C("CODIGO_SITUACAO").SetAsInteger(1);
  C("FORMA_ANALISE_CREDITO").SetAsInteger(2);  // a choice on a new client
  c->B_Grava->Click();
  EXPECT_EQ(c->GetModalResult(), ui::mrOk);
  EXPECT_EQ(SefazFalso::chamadas, 1);
  EXPECT_EQ(Valor("SELECT CODIGO_CLIENTE || '|' || ORIGEM || '|' || FORMA_ANALISE_CREDITO || '|' || ESPECIE_PAGAMENTO || '|' ||"
                  " TIPO_TROCA || '|' || STATUS_COMPRA || '|' || SEQUENCIAL_SITUACAO_CLIENTE || '|' || CODIGO_CIDADE_COBRANCA"
                  " FROM TALVO_FIN.CLIENTE WHERE ID_ENTIDADE = 10"),
            "10|C|2|CO|CH|1|11|1");
  EXPECT_NEAR(session_->QueryValue("SELECT COMPRA_SEG_HORARIO FROM TALVO_FIN.CLIENTE WHERE ID_ENTIDADE = 10").AsFloat() * 24,
              8.0, 1e-9);
  EXPECT_NEAR(session_->QueryValue("SELECT COMPRA_SAB_HORARIO FROM TALVO_FIN.CLIENTE WHERE ID_ENTIDADE = 10").AsFloat() * 24,
              8.0, 1e-9);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.RELACIONAMENTO_ENTIDADE WHERE ID_ENTIDADE = 10 AND ID_TIPO_ENTIDADE = 101"), 1);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.OCORRENCIA_CLIENTE WHERE CODIGO_CLIENTE = 10"), 1);
  ui::Free(c);
  c = nullptr;

  // A second save is no insert: no lookup, no second relationship row.
  Abre(10);
  ASSERT_EQ(c->qryCliente.State(), db::DataSetState::Edit);
  EXPECT_FALSE(c->DBESITUACAO->Enabled()) << "a stored client's situation is locked";
  C("CONTATO").SetAsString("MARIA");
  C("PONTO_REFERENCIA_COBRANCA").SetAsString("EM FRENTE AO POSTO");
  c->B_Grava->Click();
  EXPECT_EQ(c->GetModalResult(), ui::mrOk);
  EXPECT_EQ(SefazFalso::chamadas, 1);
  EXPECT_EQ(Valor("SELECT PONTO_REFERENCIA_COBRANCA FROM TALVO_FIN.CLIENTE WHERE ID_ENTIDADE = 10"), "EM FRENTE AO POSTO");
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.RELACIONAMENTO_ENTIDADE WHERE ID_ENTIDADE = 10"), 1);
  EXPECT_EQ(Valor("SELECT CONTATO || '|' || FORMA_ANALISE_CREDITO FROM TALVO_FIN.CLIENTE WHERE ID_ENTIDADE = 10"), "MARIA|2");
}

TEST_F(Cliente, AFailingStepAfterTheClientRowKeepsNothingOfTheClientAndSaysSo) {
  Entidade(11, "PADARIA DO BAIRRO LTDA", "J", "33.444.555/0001-81");
  Abre(11);
  ASSERT_TRUE(module_.Database1.InTransaction()) << "the entity's own transaction is open";
  C("CODIGO_SITUACAO").SetAsInteger(1);
  Sql("CREATE TRIGGER TALVO_VEN.TG_RELACIONAMENTO_RECUSA BEFORE INSERT ON TALVO_VEN.RELACIONAMENTO_ENTIDADE"
      " FOR EACH ROW BEGIN RAISE_APPLICATION_ERROR(-20001, 'Relacionamento recusado'); END;");
  messages->ExpectDlg("Erro durante a gravação dos dados.\rORA-20001: Relacionamento recusado", ui::mtError, ui::mbOK);
  c->B_Grava->Click();
  messages->VerifyDone();
  EXPECT_EQ(c->GetModalResult(), ui::mrNone) << "the form stays open with the user's values";
  EXPECT_NE(c->qryCliente.State(), db::DataSetState::Browse);
  Sql("DROP TRIGGER TALVO_VEN.TG_RELACIONAMENTO_RECUSA");
  Fecha();  // the entity closes and commits its transaction
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.CLIENTE WHERE ID_ENTIDADE = 11"), 0) << "no half-saved client";
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.RELACIONAMENTO_ENTIDADE WHERE ID_ENTIDADE = 11"), 0);
}

TEST_F(Cliente, NoToTheSaveQuestionLeavesNoClientAndAnotherOriginIsReadOnly) {
  Entidade(11, "PADARIA DO BAIRRO LTDA", "J", "33.444.555/0001-81");
  Abre(11);
  ASSERT_EQ(c->qryCliente.State(), db::DataSetState::Insert);
  messages->ExpectBox("Deseja gravar os dados?", "Mensagem", ui::IDNO);
  c->B_Sair->Click();
  EXPECT_EQ(c->GetModalResult(), ui::mrCancel);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.CLIENTE WHERE ID_ENTIDADE = 11"), 0);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.RELACIONAMENTO_ENTIDADE WHERE ID_ENTIDADE = 11"), 0);
  Fecha();

  Sql("UPDATE TALVO_FIN.CLIENTE SET ORIGEM = 'I' WHERE ID_ENTIDADE = 1");
  Abre(1);
  EXPECT_TRUE(c->dbeCEP->ReadOnly());
  EXPECT_TRUE(c->dbeContato->ReadOnly());
  EXPECT_FALSE(c->B_ADICIONA2->Enabled());
  EXPECT_FALSE(c->sbInsLocalEntrega->Enabled());
  EXPECT_TRUE(c->B_Sair->Enabled());
}

// --- checks before the row is written ---------------------------------------------------------

TEST_F(Cliente, EachCheckBeforeTheClientIsWrittenStopsWithItsMessage) {
  const std::string conta =
      "INSERT INTO TALVO_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO_CONTA, ATIVA, CODIGO_CONTA_PAI) VALUES ";
  Sql(conta + "(1, '1.1', 'CLIENTES', 1, NULL)");
  Sql(conta + "(2, '1.1.1', 'CLIENTES A', 1, 1)");
  Sql(conta + "(3, '1.1.2', 'CLIENTES B', 0, 1)");
  Sql("INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA, OBRIGA_INF_HORARIO_RECEBIMENTO) VALUES (1, 0)");
  struct Caso {
    const char* nome;
    const char* config;                    // CONFIG_TALVO set before opening, or nullptr
    std::vector<std::pair<const char*, const char*>> campos;  // field, value ("" Null)
    const char* mensagem;                  // nullptr: saves
    const char* prepara = nullptr;         // SQL run before opening
  } casos[] = {
      {"region under METODO_C", "CALCULO_FATURAMENTO = 'METODO_C'", {}, "É necessário incluir a região de venda"},
      {"31 items against 30", "TOTAL_ITENS_NOTA = 30", {{"QUEBRA_NOTA_ITENS", "1"}, {"TOTAL_ITENS_QUEBRA", "31"}},
       "O total de itens para quebra da Nota Fiscal não pode ultrapassar 30!"},
      {"30 items against 30", "TOTAL_ITENS_NOTA = 30", {{"QUEBRA_NOTA_ITENS", "1"}, {"TOTAL_ITENS_QUEBRA", "30"}}, nullptr},
      {"no situation", nullptr, {{"CODIGO_SITUACAO", ""}}, "Atenção! Informe o campo Situação na aba Dados Pessoais."},
      {"unknown registration type", nullptr, {{"CODIGO_TIPO_CADASTRO", "9"}}, "Tipo Cadastro não encontrado!"},
      {"registration type required", "APROVACAO_LIMITE_CREDITO = 1", {{"CODIGO_TIPO_CADASTRO", ""}},
       "Preencher o campo Tipo Cadastro !"},
      {"unknown account", nullptr, {{"CONTA", "9.9"}}, "Conta Contábil não cadastrada!"},
      {"inactive account", nullptr, {{"CONTA", "1.1.2"}}, "Conta Contábil informada está desativada!"},
      {"account with children", nullptr, {{"CONTA", "1.1"}}, "A conta contábil não é do último nível !"},
      {"account of the last level", nullptr, {{"CONTA", "1.1.1"}}, nullptr},
      {"freight modality 0", nullptr, {{"COBRAR_FRETE_VENDA", "1"}, {"CODIGO_MODALIDADE_FRETE", "0"}}, nullptr},
      {"freight modality 3", nullptr, {{"COBRAR_FRETE_VENDA", "1"}, {"CODIGO_MODALIDADE_FRETE", "3"}}, nullptr},
      {"freight modality 1", nullptr, {{"COBRAR_FRETE_VENDA", "1"}, {"CODIGO_MODALIDADE_FRETE", "1"}},
       "Atenção! Só é permitido cobrar frete para as modalidades 0 e 3."},
      {"freight modality 2", nullptr, {{"COBRAR_FRETE_VENDA", "1"}, {"CODIGO_MODALIDADE_FRETE", "2"}},
       "Atenção! Só é permitido cobrar frete para as modalidades 0 e 3."},
      {"freight modality 9", nullptr, {{"COBRAR_FRETE_VENDA", "1"}, {"CODIGO_MODALIDADE_FRETE", "9"}},
       "Atenção! Só é permitido cobrar frete para as modalidades 0 e 3."},
      {"expedition layout", nullptr, {{"ENVIAR_ARQUIVO_EXPEDICAO_EMAIL", "1"}},
       "Quando marcar o campo \"Enviar Arquivo da Expedição por e-mail no Faturamento\" é necessário informar o Layout! "
       "Por favor, verifique os campos na aba Preferências!"},
      {"fixed days M", nullptr, {{"UTILIZA_DIAS_FIXOS_VENCIMENTO", "1"}, {"TIPO_DIAS_PERMITIDOS", "M"}},
       "É Necessário informar os dias de vencimento!"},
      {"fixed days S", nullptr, {{"UTILIZA_DIAS_FIXOS_VENCIMENTO", "1"}, {"TIPO_DIAS_PERMITIDOS", "S"}},
       "É Necessário informar os dias da semana para o vencimento!"},
      {"fixed days S given", nullptr,
       {{"UTILIZA_DIAS_FIXOS_VENCIMENTO", "1"}, {"TIPO_DIAS_PERMITIDOS", "S"}, {"DIAS_SEMANA_PERMITIDOS", "2,4"}}, nullptr},
      {"receiving time required", nullptr, {{"HORARIO_RECEBIMENTO", " "}},
       "Atenção! Informe o campo Horário Recebimento na aba Preferências.",
       "UPDATE TALVO_VEN.PARAMETROS SET OBRIGA_INF_HORARIO_RECEBIMENTO = 1"},
      {"receiving time given", nullptr, {{"HORARIO_RECEBIMENTO", "08:00 AS 12:00"}}, nullptr,
       "UPDATE TALVO_VEN.PARAMETROS SET OBRIGA_INF_HORARIO_RECEBIMENTO = 1"},
      {"service type combination not allowed", nullptr,
       {{"ID_TIPO_ATENDIMENTO", "5"}, {"ID_CLIENTE_METRAGEM", "2"}, {"ID_CANAL_VENDAS", "3"}},
       "Dados da Aba \"Informações Comerciais\" não Conferem!\nVerifique o Cadastro de Tipo de Atendimento.",
       "UPDATE TALVO_VEN.PARAMETROS SET OBRIG_INF_ADIC_PRE_CADASTRO = 1"},
      {"service type without channel", nullptr,
       {{"ID_TIPO_ATENDIMENTO", "5"}, {"ID_CLIENTE_METRAGEM", "1"}, {"ID_CANAL_VENDAS", "0"}},
       "Canal de Vendas não localizado para o Tipo de Cliente e Tipo de Atendimento, Verifique o Cadastro Tipo Cliente!",
       "UPDATE TALVO_VEN.PARAMETROS SET OBRIG_INF_ADIC_PRE_CADASTRO = 1"},
      {"service type and channel", nullptr,
       {{"ID_TIPO_ATENDIMENTO", "5"}, {"ID_CLIENTE_METRAGEM", "1"}, {"ID_CANAL_VENDAS", "3"}}, nullptr,
       "UPDATE TALVO_VEN.PARAMETROS SET OBRIG_INF_ADIC_PRE_CADASTRO = 1"},
      {"export off after integration", nullptr, {{"EXPORTAR_MODULO_PDV", "0"}},
       "Este cliente já foi integrado no módulo PDV e esta opção não poderá ser alterada!",
       "UPDATE TALVO_PDV.TABELA_EXPORTAR_PONTO_VENDA SET SITUACAO_INTEGRACAO = 'I' WHERE ID_TABELA_EXPORTAR_PONTO_VENDA = 2"},
      {"export off while pending", nullptr, {{"EXPORTAR_MODULO_PDV", "0"}}, nullptr},
  };
  // The service type 5 allows size 1 only; the client 1 is exported to two points of sale.
  Sql("INSERT INTO TALVO_VEN.TIPO_ATENDIMENTO VALUES (5, 'AUTO SERVICO')");
  Sql("INSERT INTO TALVO_VEN.TIPO_ATENDIMENTO_ITEM (ID_TIPO_ATENDIMENTO_ITEM, ID_TIPO_ATENDIMENTO, ID_CLIENTE_METRAGEM,"
      " BANDEJADO) VALUES (1, 5, 1, 0)");
  Sql("INSERT INTO TALVO_PDV.TABELA_BASE VALUES (1, 'TALVO_FIN', 'CLIENTE')");
  Sql("INSERT INTO TALVO_PDV.TABELA_EXPORTAR VALUES (1, 1, '1')");
  Sql("INSERT INTO TALVO_PDV.TABELA_EXPORTAR_PONTO_VENDA (ID_TABELA_EXPORTAR_PONTO_VENDA, ID_TABELA_EXPORTAR,"
      " SITUACAO_INTEGRACAO) VALUES (1, 1, 'P')");
  Sql("INSERT INTO TALVO_PDV.TABELA_EXPORTAR_PONTO_VENDA (ID_TABELA_EXPORTAR_PONTO_VENDA, ID_TABELA_EXPORTAR,"
      " SITUACAO_INTEGRACAO) VALUES (2, 1, 'P')");
  for (const auto& k : casos) {
    Sql("UPDATE TALVO.CONFIG_TALVO SET CALCULO_FATURAMENTO = NULL, TOTAL_ITENS_NOTA = NULL, APROVACAO_LIMITE_CREDITO = 0");
    if (k.config) Config(k.config);
    Sql("UPDATE TALVO_FIN.CLIENTE SET EXPORTAR_MODULO_PDV = 1, DESCONTO_VENDA_ECF = 2 WHERE ID_ENTIDADE = 1");
    if (k.prepara) Sql(k.prepara);
    Abre(1);
    C("CODIGO_SITUACAO").SetAsInteger(1);
    C("CODIGO_TIPO_CADASTRO").SetAsInteger(1);
    for (const auto& [campo, valor] : k.campos) {
      if (*valor)
        C(campo).SetAsString(valor);
      else
        C(campo).Clear();
    }
    if (k.mensagem) Espera(k.mensagem);
    c->B_Grava->Click();
    messages->VerifyDone();
    EXPECT_EQ(c->GetModalResult(), k.mensagem ? ui::mrNone : ui::mrOk) << k.nome;
    if (k.mensagem) { EXPECT_NE(c->qryCliente.State(), db::DataSetState::Browse) << k.nome << ": the row stays to be corrected"; }
    if (std::string(k.nome) == "31 items against 30") { EXPECT_EQ(C("TOTAL_ITENS_QUEBRA").AsInteger(), 0); }
    if (std::string(k.nome) == "account of the last level") {
      EXPECT_EQ(Conta("SELECT CODIGO_CONTA_CONTABIL FROM TALVO_FIN.CLIENTE WHERE ID_ENTIDADE = 1"), 2);
    }
    if (std::string(k.nome) == "export off after integration") {
      EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_PDV.TABELA_EXPORTAR_PONTO_VENDA WHERE DATA_CANCELAMENTO IS NOT NULL"), 0)
          << "a refusal cancels nothing";
    }
    if (std::string(k.nome) == "export off while pending") {
      EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_PDV.TABELA_EXPORTAR_PONTO_VENDA WHERE DATA_CANCELAMENTO IS NOT NULL"
                      " AND USUARIO_CANCELAMENTO IS NOT NULL"),
                2);
      EXPECT_EQ(Conta("SELECT EXPORTAR_MODULO_PDV FROM TALVO_FIN.CLIENTE WHERE ID_ENTIDADE = 1"), 0);
    }
    Fecha();
    Sql("UPDATE TALVO_FIN.CLIENTE SET CODIGO_CONTA_CONTABIL = NULL, COBRAR_FRETE_VENDA = 0, QUEBRA_NOTA_ITENS = 0,"
        " UTILIZA_DIAS_FIXOS_VENCIMENTO = 0, ID_TIPO_ATENDIMENTO = NULL, ID_CLIENTE_METRAGEM = NULL, ID_CANAL_VENDAS = NULL"
        " WHERE ID_ENTIDADE = 1");
    Sql("UPDATE TALVO_VEN.PARAMETROS SET OBRIGA_INF_HORARIO_RECEBIMENTO = 0, OBRIG_INF_ADIC_PRE_CADASTRO = 0");
    Sql("UPDATE TALVO_PDV.TABELA_EXPORTAR_PONTO_VENDA SET SITUACAO_INTEGRACAO = 'P' WHERE ID_TABELA_EXPORTAR_PONTO_VENDA = 2");
  }
}

TEST_F(Cliente, QuietRulesBeforeTheWriteAndTheRegistrationTypeTheUserDoesNotHold) {
  Abre(1);
  C("CODIGO_SITUACAO").SetAsInteger(2);
  C("QUEBRA_NOTA_ITENS").SetAsInteger(0);
  C("TOTAL_ITENS_QUEBRA").SetAsInteger(12);
  C("UTILIZA_DIAS_FIXOS_VENCIMENTO").SetAsInteger(0);
  C("DIAS_VENCIMENTO_PERMITIDOS").SetAsString("10,20");
  C("CODIGO_TIPO_CADASTRO").SetAsInteger(2);  // not held by the user
  Espera("Você não possui Permissão para Alterar o Tipo Cadastro!");
  c->B_Grava->Click();
  EXPECT_EQ(c->GetModalResult(), ui::mrOk);
  EXPECT_EQ(Valor("SELECT SEQUENCIAL_SITUACAO_CLIENTE || '|' || NVL(TOTAL_ITENS_QUEBRA, 0) || '|' ||"
                  " NVL(DIAS_VENCIMENTO_PERMITIDOS, '-') || '|' || ID_TIPO_CADASTRO FROM TALVO_FIN.CLIENTE WHERE ID_ENTIDADE = 1"),
            "12|0|-|21");
}

TEST_F(Cliente, TheDatabasesRefusalsNameWhatToCorrect) {
  struct Caso {
    const char* campo;
    const char* valor;
    const char* texto;
    const char* aba;
  } casos[] = {
      {"CODIGO_SITUACAO", "7", "A situação do cliente não pode ser nula.", "tsDadosPessoais"},  // stored as 0
      {"TIPO_TROCA", " ", "O tipo de troca não pode estar indefinido.", "tsPreferencias"},
      {"ESPECIE_PAGAMENTO", " ", "A espécie de pagamento não pode estar indefinida.", "tsPreferencias"},
  };
  for (const auto& k : casos) {
    Abre(1);
    C("CODIGO_SITUACAO").SetAsInteger(1);
    C(k.campo).SetAsString(k.valor);
    c->PageControl1->SetActivePage(c->tsEnderecos);
    messages->ExpectBox(k.texto, "Mensagem");
    c->B_Grava->Click();
    messages->VerifyDone();
    EXPECT_EQ(c->GetModalResult(), ui::mrNone) << k.campo;
    ASSERT_NE(c->PageControl1->ActivePage(), nullptr);
    EXPECT_EQ(c->PageControl1->ActivePage()->Name(), k.aba) << k.campo;
    EXPECT_NE(c->qryCliente.State(), db::DataSetState::Browse) << k.campo;
    EXPECT_EQ(Valor("SELECT SEQUENCIAL_SITUACAO_CLIENTE || TIPO_TROCA || ESPECIE_PAGAMENTO FROM TALVO_FIN.CLIENTE"
                    " WHERE ID_ENTIDADE = 1"),
              "11CHCO");
    Fecha();
  }
}

TEST_F(Cliente, ClosingAsksForOwnerAndAgentWhenTheRegistrationTypeWantsThem) {
  Sql("UPDATE TALVO_FIN.TIPO_CADASTRO SET PROPRIETARIO = 1 WHERE ID_TIPO_CADASTRO = 21");
  Abre(1);
  messages->ExpectBox("Deseja gravar os dados?", "Mensagem", ui::IDNO);
  Espera("É necessário incluir o proprietário");
  c->B_Sair->Click();
  messages->VerifyDone();
  Sql("INSERT INTO TALVO_FIN.CLIENTE_PROPRIETARIO VALUES (101, 1, 'ANA', '52998224725', 100, NULL)");
  Sql("INSERT INTO TALVO_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, CODIGO_REPRESENTANTE, ID_CLIENTE_REPRESENTANTE,"
      " DATA_EXCLUSAO) VALUES (1, 24, 1, SYSDATE)");  // excluded: does not count
  Espera("É necessário incluir o Agente de Venda!");
  c->B_Sair->Click();
  messages->VerifyDone();
  // Registered up to 5 January 2004: never held back.
  Sql("UPDATE TALVO_VEN.ENTIDADE SET DATA_CADASTRO = TO_DATE('05/01/2004', 'DD/MM/YYYY') WHERE ID_ENTIDADE = 1");
  Fecha();
  Abre(1);
  messages->ExpectBox("Deseja gravar os dados?", "Mensagem", ui::IDNO);
  c->B_Sair->Click();
  EXPECT_EQ(c->GetModalResult(), ui::mrCancel);
}

TEST_F(Cliente, AnExcludedAgentLinkIsReactivatedWhenTheAgentIsAddedAgain) {
  Sql("INSERT INTO TALVO_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, CODIGO_REPRESENTANTE, ID_CLIENTE_REPRESENTANTE,"
      " DATA_EXCLUSAO, USUARIO_EXCLUSAO) VALUES (1, 24, 1, SYSDATE - 3, 'GERENTE')");
  Abre(1);
  EXPECT_TRUE(c->Q_ClienteRepresentante.IsEmpty());
  EXPECT_FALSE(c->AtualizaDataExclusaoAgente(24, 1)) << "only while the link is being added";
  c->Q_ClienteRepresentante.Insert();
  EXPECT_FALSE(c->AtualizaDataExclusaoAgente(25, 1)) << "another agent has no excluded link";
  EXPECT_TRUE(c->AtualizaDataExclusaoAgente(24, 1));
  EXPECT_EQ(c->Q_ClienteRepresentante.RecordCount(), 1);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.CLIENTE_REPRESENTANTE WHERE DATA_EXCLUSAO IS NULL AND USUARIO_EXCLUSAO IS NULL"), 1);
}

TEST_F(Cliente, RouteAndRegionRules) {
  Sql("INSERT INTO TALVO_FIN.CIDADE_REGIAO (ID_CIDADE_REGIAO, ID_CIDADE, KM_ROTA) VALUES (5, 2, 230)");
  Abre(1);
  EXPECT_FALSE(c->dbeRegiaoVenda->Enabled()) << "a stored client's region needs the user's right";
  struct Caso {
    const char* rota;  // "" Null
    const char* descricao;
    bool aviso;
  } casos[] = {{"5", "Dourados - MS - Km Rota 230", false}, {"0", "", false}, {"", "", false}, {"99", "", true}};
  for (const auto& k : casos) {
    C("DESCRICAO_CIDADE_REGIAO").SetAsString("X");
    if (*k.rota)
      C("ID_CIDADE_REGIAO").SetAsString(k.rota);
    else
      C("ID_CIDADE_REGIAO").Clear();
    if (k.aviso) Espera("ATENÇÃO! Rota não localizado, por favor verifique!");
    c->edtRotaExit(c->edtRota);
    messages->VerifyDone();
    EXPECT_EQ(C("DESCRICAO_CIDADE_REGIAO").AsString(), k.descricao) << k.rota;
  }
  Fecha();
  Sql("UPDATE TALVO_RH.FUNCIONARIO SET ALTERAR_REGIAO_VENDA = 1");
  Abre(1);
  EXPECT_TRUE(c->dbeRegiaoVenda->Enabled());
  Fecha();
  Sql("UPDATE TALVO_RH.FUNCIONARIO SET ALTERAR_REGIAO_VENDA = 0");
  Abre(10);
  EXPECT_TRUE(c->dbeRegiaoVenda->Enabled()) << "a new client chooses its region";
}

// --- addresses ------------------------------------------------------------------------------

TEST_F(Cliente, BillingPostalCodeByTableAndByService) {
  Abre(1);
  // Table: a known code fills an empty street and the city; a typed street stays.
  C("CEP_COBRANCA").SetAsString("79800-000");
  C("ENDERECO_COBRANCA").Clear();
  c->dbeCEPExit(c->dbeCEP);
  EXPECT_EQ(C("ENDERECO_COBRANCA").AsString(), "Av. Marcelino Pires");
  EXPECT_EQ(C("CIDADE_COBRANCA").AsString() + "/" + C("UF_COBRANCA").AsString(), "Dourados/MS");
  C("ENDERECO_COBRANCA").SetAsString("RUA TIPADA");
  C("CEP_COBRANCA").SetAsString("79002-000");
  c->dbeCEPExit(c->dbeCEP);
  EXPECT_EQ(C("ENDERECO_COBRANCA").AsString(), "RUA TIPADA");
  EXPECT_EQ(C("CIDADE_COBRANCA").AsString(), "Campo Grande");
  // An unknown code only warns.
  C("CEP_COBRANCA").SetAsString("79999-999");
  Espera("O CEP 79999-999 não está cadastrado.");
  Espera("CEP Inválido!!");
  c->dbeCEPExit(c->dbeCEP);
  EXPECT_EQ(C("CIDADE_COBRANCA").AsString(), "Campo Grande");
  Fecha();

  // Service: found fills and locks what it gave; unknown and failed stop the exit.
  Config("UTILIZA_WEBSERVICE_CEP = 1");
  CepFalso::dados = {0, "5003702", "79800-000", "", "MS", "Dourados", "Centro"};
  Abre(1);
  C("CEP_COBRANCA").SetAsString("79800-000");
  c->dbeCEPExit(c->dbeCEP);
  EXPECT_EQ(C("CIDADE_COBRANCA").AsString(), "Dourados");
  EXPECT_TRUE(c->dbeEndereco->Enabled()) << "the service knew no street";
  EXPECT_FALSE(c->dbeBairro->Enabled());
  CepFalso::resposta = -1;
  Espera("CEP não encontrado!");
  EXPECT_THROW(c->dbeCEPExit(c->dbeCEP), ui::EAbort);
  CepFalso::resposta = 9;
  Espera("Falha na Comunicação!");
  EXPECT_THROW(c->dbeCEPExit(c->dbeCEP), ui::EAbort);
  // A client abroad keeps a code nobody knows, without a word.
  CepFalso::resposta = -1;
  C("TIPO_PESSOA").SetAsString("E");
  EXPECT_NO_THROW(c->dbeCEPExit(c->dbeCEP));
}

TEST_F(Cliente, CoordinatesAcceptOnlyNumbersAndTheMapOpensThroughTheShell) {
  struct Tecla {
    const char* texto;
    char16_t tecla;
    bool passa;
  } teclas[] = {
      {"", u'-', true},      {"-2", u'-', false},  {"", u'5', true},       {"-20", u'.', true},
      {"-20.4", u'.', false}, {"-20", u'a', false}, {"-20", u' ', false},  {"-20", 8, true},
      {"-20", 22, true},     {"-20", 3, true},      {"-20", u',', false},
  };
  for (const auto& t : teclas)
    EXPECT_EQ(TF_Entidade2_Cliente::TeclaCoordenadaAceita(t.texto, t.tecla), t.passa) << t.texto << " + " << int(t.tecla);

  Abre(1);
  // Read alike on a Brazilian workstation and in the C locale; a pasted comma is a decimal mark.
  testlocale::UnderEachLocale([&] {
    abertos.clear();
    for (const char* latitude : {"-20.4697", "-20,4697"}) {
      C("LATITUDE_COBRANCA").SetAsString(latitude);
      C("LONGITUDE_COBRANCA").SetAsString("-54.6201");
      c->btnMapsCobranca->Click();
    }
    ASSERT_EQ(abertos.size(), 2u);
    for (const std::string& a : abertos)
      EXPECT_EQ(a, "https://www.google.com/maps/search/?api=1&query=-20.4697,-54.6201");
    // A pasted text never reaches the address.
    C("LATITUDE").SetAsString("-20.4\" & calc");
    C("LONGITUDE").SetAsString("-54.6");
    Espera("Atenção! Latitude e Longitude devem ser números (ex.: -20.4697 e -54.6201).");
    c->btnMapsPrincipal->Click();
    EXPECT_EQ(abertos.size(), 2u);
  });
}

TEST_F(Cliente, MapWithoutBothCoordinatesWarns) {
  Abre(1);
  C("LATITUDE_COBRANCA").SetAsString("-20.4697");
  Espera("Atenção! Os campos Latitude e Longitude precisam estar informados para que seja possível Visualizar a "
         "Localização no Mapa.");
  c->btnMapsCobranca->Click();
  EXPECT_TRUE(abertos.empty());
}

TEST_F(Cliente, DeliveryPlacesAreAddedChangedAndDeleted) {
  Abre(1);
  messages->ExpectBox("Não existe nenhum registro para ser excluído!", ".:: Advertência ::.");
  c->sbDelLocalEntrega->Click();
  EXPECT_EQ(dialogs->Count("TF_Entidade2_Cliente_Local_Entrega"), 0);

  dialogs->On("TF_Entidade2_Cliente_Local_Entrega", [this](ui::Form& form) {
    auto& l = static_cast<TF_Entidade2_Cliente_Local_Entrega&>(form);
    db::DataSet& q = *l.DS_LocalEntrega.GetDataSet();
    q.FieldByName("CEP").SetAsString("79800-000");
    l.dbeCEPExit(l.dbeCEP);
    q.FieldByName("NUMERO").SetAsString("500");
    q.FieldByName("LATITUDE").SetAsString("-22.22");
    q.FieldByName("LONGITUDE").SetAsString("-54.80");
    EXPECT_EQ(q.FieldByName("CIDADE").AsString(), "Dourados");
    if (c->PageControl1->ActivePage() == c->tsEnderecos) { EXPECT_FALSE(ui::SaveReviewShot(&form, "TF_Entidade2_Cliente_Local_Entrega").empty()); }
    l.B_Grava->Click();
    return ui::mrOk;
  });
  c->PageControl1->SetActivePage(c->tsEnderecos);
  c->sbInsLocalEntrega->Click();
  EXPECT_EQ(Valor("SELECT CODIGO_LOCAL || '|' || SEQUENCIAL_LOCAL_ENTREGA || '|' || ENDERECO || '|' || CIDADE FROM"
                  " TALVO_FIN.LOCAL_ENTREGA WHERE CODIGO_CLIENTE = 1"),
            "1|1|Av. Marcelino Pires|Dourados");
  c->btnMapsLocalEntrega->Click();
  ASSERT_EQ(abertos.size(), 1u);
  EXPECT_EQ(abertos[0], "https://www.google.com/maps/search/?api=1&query=-22.22,-54.80");

  dialogs->On("TF_Entidade2_Cliente_Local_Entrega", [](ui::Form& form) {
    auto& l = static_cast<TF_Entidade2_Cliente_Local_Entrega&>(form);
    l.DS_LocalEntrega.GetDataSet()->FieldByName("NUMERO").SetAsString("510");
    l.B_Grava->Click();
    return ui::mrOk;
  });
  c->sbEditLocalEntrega->Click();
  EXPECT_EQ(Valor("SELECT NUMERO FROM TALVO_FIN.LOCAL_ENTREGA WHERE CODIGO_CLIENTE = 1"), "510");

  messages->ExpectDlg("Deseja excluir registro?", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
  c->sbDelLocalEntrega->Click();
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.LOCAL_ENTREGA WHERE CODIGO_CLIENTE = 1"), 0);
}

// With the postal-code service on, the delivery place's code and its search take the address the
// service gives and lock what it gave; an unknown code and a failed call say so and fill nothing.
TEST_F(Cliente, ADeliveryPlacesAddressComesFromThePostalCodeService) {
  Config("UTILIZA_WEBSERVICE_CEP = 1");
  CepFalso::dados = {0, "5003702", "79800-000", "Rua Marcelino Pires", "MS", "Dourados", "Jardim Caramuru"};
  Abre(1);
  dialogs->On("TF_Entidade2_Cliente_Local_Entrega", [this](ui::Form& form) {
    auto& l = static_cast<TF_Entidade2_Cliente_Local_Entrega&>(form);
    db::DataSet& q = *l.DS_LocalEntrega.GetDataSet();
    auto endereco = [&q] {
      return q.FieldByName("CEP").AsString() + "|" + q.FieldByName("ENDERECO").AsString() + "|" +
             q.FieldByName("BAIRRO").AsString() + "|" + q.FieldByName("CIDADE").AsString() + "/" +
             q.FieldByName("UF").AsString();
    };
    const struct {
      int resposta;
      const char* mensagem;
    } falhas[] = {{-1, "CEP não encontrado!"}, {9, "Falha na Comunicação!"}};
    for (const auto& f : falhas) {
      SCOPED_TRACE(f.resposta);
      CepFalso::resposta = f.resposta;
      q.FieldByName("CEP").SetAsString("79800-000");
      Espera(f.mensagem);
      EXPECT_THROW(l.dbeCEPExit(l.dbeCEP), ui::EAbort);
      Espera(f.mensagem);
      l.sbPesquisaCEPClick(l.sbPesquisaCEP);
      messages->VerifyDone();
      EXPECT_EQ(q.FieldByName("ENDERECO").AsString(), "");
    }
    CepFalso::resposta = 0;
    l.dbeCEPExit(l.dbeCEP);
    EXPECT_EQ(endereco(), "79800-000|Rua Marcelino Pires|Jardim Caramuru|Dourados/MS");
    EXPECT_FALSE(l.dbeEndereco->Enabled());
    CepFalso::dados = {0, "5002704", "79002-000", "", "MS", "Campo Grande", "Centro"};
    l.sbPesquisaCEPClick(l.sbPesquisaCEP);
    EXPECT_EQ(endereco(), "79002-000||Centro|Campo Grande/MS");
    EXPECT_TRUE(l.dbeEndereco->Enabled()) << "the service knew no street";
    EXPECT_FALSE(l.dbeBairro->Enabled());
    q.Cancel();
    return ui::mrCancel;
  });
  c->PageControl1->SetActivePage(c->tsEnderecos);
  c->sbInsLocalEntrega->Click();
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.LOCAL_ENTREGA WHERE CODIGO_CLIENTE = 1"), 0);
}

// The form opens its client row in edit, so "Modifica" saves the client first, which reads
// the places again: the place the clerk chose is the one changed, not the first.
TEST_F(Cliente, ChangingAPlaceOtherThanTheFirstChangesThatPlace) {
  for (int seq : {1, 2})
    Sql("INSERT INTO TALVO_FIN.LOCAL_ENTREGA (SEQUENCIAL_LOCAL_ENTREGA, CODIGO_LOCAL, CODIGO_CLIENTE, CEP, ENDERECO,"
        " NUMERO, BAIRRO, CIDADE, UF) VALUES (" + std::to_string(seq) + ", " + std::to_string(seq) +
        ", 1, '79800-000', 'Av. Marcelino Pires', '" + std::to_string(seq * 100) + "', 'Centro', 'Dourados', 'MS')");
  Abre(1);
  ASSERT_TRUE(c->ClienteEditando()) << "the form keeps its client row in edit";
  ASSERT_TRUE(c->qryLocalEntrega.Locate("SEQUENCIAL_LOCAL_ENTREGA", db::Value(2)));
  std::string editado;
  dialogs->On("TF_Entidade2_Cliente_Local_Entrega", [&editado](ui::Form& form) {
    auto& l = static_cast<TF_Entidade2_Cliente_Local_Entrega&>(form);
    db::DataSet& q = *l.DS_LocalEntrega.GetDataSet();
    editado = q.FieldByName("SEQUENCIAL_LOCAL_ENTREGA").AsString();
    q.FieldByName("NUMERO").SetAsString("250");
    l.B_Grava->Click();
    return ui::mrOk;
  });
  c->sbEditLocalEntrega->Click();
  EXPECT_EQ(editado, "2");
  EXPECT_EQ(Lista("SELECT SEQUENCIAL_LOCAL_ENTREGA || ':' || NUMERO FROM TALVO_FIN.LOCAL_ENTREGA WHERE CODIGO_CLIENTE = 1"
                  " ORDER BY SEQUENCIAL_LOCAL_ENTREGA"),
            "1:100,2:250");
}

TEST_F(Cliente, APlaceEditedWithAPostalCodeWithoutACityKeepsTheEntitysCityWithTheListOpen) {
  // The registry list is open, as when the clerk came through it; its main query is none.
  auto* lista = app->CreateForm<TF_Entidade2>();
  ASSERT_EQ(F_Entidade2, lista);
  Sql("INSERT INTO TALVO_FIN.CEP (CEP, LOGRADOURO, BAIRRO, CODIGO_CIDADE) VALUES ('79999-000', 'Rua Nova', 'Centro', 99)");
  Sql("INSERT INTO TALVO_FIN.LOCAL_ENTREGA (SEQUENCIAL_LOCAL_ENTREGA, CODIGO_LOCAL, CODIGO_CLIENTE, CEP, ENDERECO,"
      " NUMERO, BAIRRO, CIDADE, UF) VALUES (1, 1, 1, '79800-000', 'Av. Marcelino Pires', '500', 'Centro', 'Dourados', 'MS')");
  Abre(1);
  dialogs->On("TF_Entidade2_Cliente_Local_Entrega", [](ui::Form& form) {
    auto& l = static_cast<TF_Entidade2_Cliente_Local_Entrega&>(form);
    db::DataSet& q = *l.DS_LocalEntrega.GetDataSet();
    q.FieldByName("CEP").SetAsString("79999-000");
    l.dbeCEPExit(l.dbeCEP);
    EXPECT_EQ(q.FieldByName("CIDADE").AsString() + "/" + q.FieldByName("UF").AsString(), "Campo Grande/MS")
        << "the city and state of the client's own entity";
    l.B_Grava->Click();
    return ui::mrOk;
  });
  // Once on leaving the code and once more when the save runs the exits.
  messages->ExpectDlg("CEP Inválido!!", ui::mtWarning, ui::mbOK);
  messages->ExpectDlg("CEP Inválido!!", ui::mtWarning, ui::mbOK);
  c->sbEditLocalEntrega->Click();
  messages->VerifyDone();
  EXPECT_EQ(Valor("SELECT CEP || '|' || CIDADE || '|' || UF FROM TALVO_FIN.LOCAL_ENTREGA WHERE CODIGO_CLIENTE = 1"),
            "79999-000|Campo Grande|MS");
  ui::Free(lista);
}

TEST_F(Cliente, SameAddressDialogConfirmsOrDropsTheClientRole) {
  Config("VALIDAR_ENDERECO_CLIENTE = 1");
  Sql("UPDATE TALVO_FIN.CLIENTE SET CEP = '79002-000', ENDERECO = 'Rua 14 de Julho', NUMERO = '100', DATA_CADASTRO = SYSDATE"
      " WHERE ID_ENTIDADE = 1");
  d = app->CreateForm<TF_Entidade2_Detalhe>();
  d->PreparaDetalhe(10, false);
  d->situacao = "A";
  d->DoShowing();
  int clientes = 0;
  dialogs->On("TF_Entidade2_Cliente", [&clientes](ui::Form& form) {
    ++clientes;
    static_cast<TF_Entidade2_Cliente&>(form).qryCliente.Cancel();  // leaves without a client row
    return ui::mrCancel;
  });
  dialogs->On("TF_Entidade2_Cliente_EnderecoR", [](ui::Form& form) {
    auto& r = static_cast<TF_Entidade2_Cliente_EnderecoR&>(form);
    EXPECT_EQ(r.grdClientes->DataSource()->GetDataSet()->RecordCount(), 1);
    ui::Application::ProcessMessages();
    EXPECT_FALSE(ui::SaveReviewShot(&form, "TF_Entidade2_Cliente_EnderecoR").empty());
    r.b_cancelar->Click();
    return ui::mrCancel;
  });
  d->AbreCliente();
  EXPECT_FALSE(d->cadastraEnderecoCliente);
  EXPECT_EQ(clientes, 0);
  dialogs->On("TF_Entidade2_Cliente_EnderecoR", [](ui::Form& form) {
    static_cast<TF_Entidade2_Cliente_EnderecoR&>(form).B_Confirma->Click();
    return ui::mrOk;
  });
  d->AbreCliente();
  EXPECT_TRUE(d->cadastraEnderecoCliente);
  EXPECT_EQ(clientes, 1);
}

// --- credit ---------------------------------------------------------------------------------

TEST_F(Cliente, AFirstLimitTypedBeforeTheFirstSaveBecomesAPendingRequest) {
  Config("APROVACAO_LIMITE_CREDITO = 1");
  Abre(10);
  C("CODIGO_SITUACAO").SetAsInteger(1);
  C("CODIGO_TIPO_CADASTRO").SetAsInteger(1);
  C("LIMITE_CREDITO_AJUSTADO").SetAsFloat(5000);
  c->B_Grava->Click();
  EXPECT_EQ(c->GetModalResult(), ui::mrOk);
  EXPECT_EQ(Valor("SELECT COUNT(*) || '|' || MAX(SITUACAO) || '|' || MAX(MOTIVO) || '|' || MAX(ORIGEM) || '|' ||"
                  " MAX(VALOR_SOLICITADO) || '|' || MAX(USUARIO) FROM TALVO_FIN.LIMITE_SOLICITACAO WHERE CODIGO_CLIENTE = 10"),
            "1|P|LIMITE DE CRÉDITO INICIAL|EN|5000|" + usuario_);
  Fecha();
  // Untouched, the limit records nothing.
  Entidade(11, "PADARIA DO BAIRRO LTDA", "J", "33.444.555/0001-81");
  Abre(11);
  C("CODIGO_SITUACAO").SetAsInteger(1);
  C("CODIGO_TIPO_CADASTRO").SetAsInteger(1);
  c->B_Grava->Click();
  EXPECT_EQ(c->GetModalResult(), ui::mrOk);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.LIMITE_SOLICITACAO WHERE CODIGO_CLIENTE = 11"), 0);
}

TEST_F(Cliente, RequestsAreAddedWhileNoneIsPendingAndOnlyPendingOnesAreDeleted) {
  Config("APROVACAO_LIMITE_CREDITO = 1");
  Sql("INSERT INTO TALVO_FIN.LIMITE_SOLICITACAO (ID_LIMITE_SOLICITACAO, CODIGO_CLIENTE, VALOR_SOLICITADO, SITUACAO)"
      " VALUES (TALVO_FIN.SQ_LIMITE_SOLICITACAO.NEXTVAL, 1, 1000, 'A')");
  Abre(1);
  EXPECT_TRUE(c->tsCredito->TabVisible());
  EXPECT_TRUE(c->b_adiciona_solicitacao->Enabled());
  EXPECT_FALSE(c->b_exclui_solicitacao->Enabled());
  C("CODIGO_SITUACAO").SetAsInteger(1);
  C("CODIGO_TIPO_CADASTRO").SetAsInteger(1);
  dialogs->On("TF_Entidade2_Cliente_Solicitacao_Credito", [](ui::Form& form) {
    auto& s = static_cast<TF_Entidade2_Cliente_Solicitacao_Credito&>(form);
    EXPECT_TRUE(s.dbeValor->Enabled());
    EXPECT_FALSE(s.b_simulador->Visible()) << "outside agribusiness";
    s.MainTable->FieldByName("VALOR_SOLICITADO").SetAsFloat(2500);
    s.MainTable->FieldByName("CODIGO_SITUACAO").SetAsInteger(2);
    s.MainTable->FieldByName("OBSERVACAO").SetAsString("AUMENTO");
    EXPECT_FALSE(ui::SaveReviewShot(&form, "TF_Entidade2_Cliente_Solicitacao_Credito").empty());
    s.B_Grava->Click();
    return ui::mrOk;
  });
  c->b_adiciona_solicitacao->Click();
  EXPECT_EQ(Valor("SELECT VALOR_SOLICITADO || '|' || SITUACAO || '|' || SEQUENCIAL_SITUACAO_CLIENTE || '|' || OBSERVACAO"
                  " FROM TALVO_FIN.LIMITE_SOLICITACAO WHERE SITUACAO = 'P'"),
            "2500|P|12|AUMENTO");
  EXPECT_FALSE(c->b_adiciona_solicitacao->Enabled());
  EXPECT_TRUE(c->b_exclui_solicitacao->Enabled());
  // A stored request only changes its observation.
  dialogs->On("TF_Entidade2_Cliente_Solicitacao_Credito", [](ui::Form& form) {
    auto& s = static_cast<TF_Entidade2_Cliente_Solicitacao_Credito&>(form);
    EXPECT_FALSE(s.dbeValor->Enabled());
    EXPECT_FALSE(s.DBEdit2->Enabled());
    return ui::mrCancel;
  });
  c->b_modifica_solicitacao->Click();
  // A delete the database refuses reaches the clerk; the request stays, listed.
  const db::SqlText apaga = c->Upd_Limite.DeleteSQL;
  c->Upd_Limite.DeleteSQL.SetText("DELETE FROM TALVO_FIN.TABELA_INEXISTENTE WHERE X = :OLD_ID_LIMITE_SOLICITACAO");
  messages->ExpectDlg("Deseja excluir registro?", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
  EXPECT_ANY_THROW(c->b_exclui_solicitacaoClick(c->b_exclui_solicitacao));
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.LIMITE_SOLICITACAO WHERE CODIGO_CLIENTE = 1"), 2);
  EXPECT_EQ(c->Q_Limite.RecordCount(), 2);
  EXPECT_TRUE(c->b_exclui_solicitacao->Enabled());
  c->Upd_Limite.DeleteSQL = apaga;
  messages->ExpectDlg("Deseja excluir registro?", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
  c->b_exclui_solicitacao->Click();
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.LIMITE_SOLICITACAO WHERE CODIGO_CLIENTE = 1"), 1);
  EXPECT_TRUE(c->b_adiciona_solicitacao->Enabled());
  // The approved one stays.
  c->Q_Limite.First();
  EXPECT_EQ(c->Q_Limite.FieldByName("SITUACAO").AsString(), "A");
}

TEST_F(Cliente, DocumentsOfTheRegistrationTypeAreDueByTheirTermAndRegisteredOnce) {
  Config("APROVACAO_LIMITE_CREDITO = 1");
  Sql("INSERT INTO TALVO_FIN.TIPO_CADASTRO_DOCUMENTO VALUES (31, 21, 'CONTRATO SOCIAL', 10)");
  Sql("INSERT INTO TALVO_FIN.TIPO_CADASTRO_DOCUMENTO VALUES (32, 22, 'BALANCO', 0)");
  Abre(1);
  C("CODIGO_SITUACAO").SetAsInteger(1);
  C("CODIGO_TIPO_CADASTRO").SetAsInteger(1);
  // A type of another registration type is refused on leaving it.
  dialogs->On("TF_Entidade2_Cliente_Documento_Credito", [this](ui::Form& form) {
    auto& dc = static_cast<TF_Entidade2_Cliente_Documento_Credito&>(form);
    dc.MainTable->FieldByName("ID_TIPO_CADASTRO_DOCUMENTO").SetAsInteger(32);
    Espera("Este documento não pertence ao tipo de cadastro informado no cliente !");
    EXPECT_THROW(dc.DBEdit1Exit(dc.DBEdit1), ui::EAbort);
    dc.MainTable->FieldByName("ID_TIPO_CADASTRO_DOCUMENTO").SetAsInteger(31);
    dc.DBEdit1Exit(dc.DBEdit1);
    EXPECT_EQ(dc.MainTable->FieldByName("DESCRICAO").AsString(), "CONTRATO SOCIAL");
    EXPECT_FALSE(ui::SaveReviewShot(&form, "TF_Entidade2_Cliente_Documento_Credito").empty());
    dc.B_Grava->Click();
    return ui::mrOk;
  });
  c->b_Adiciona_Documento->Click();
  EXPECT_NEAR(session_->QueryValue("SELECT DATA_VENCIMENTO FROM TALVO_FIN.CLIENTE_DOCUMENTOS WHERE CODIGO_CLIENTE = 1").AsFloat() -
                  session_->QueryValue("SELECT SYSDATE FROM DUAL").AsFloat(),
              10.0, 0.01);
  EXPECT_TRUE(c->b_Registrar->Enabled());
  c->b_Registrar->Click();
  EXPECT_EQ(Valor("SELECT USUARIO FROM TALVO_FIN.CLIENTE_DOCUMENTOS WHERE CODIGO_CLIENTE = 1 AND DATA_ENTREGA IS NOT NULL"),
            usuario_);
  EXPECT_FALSE(c->b_Registrar->Enabled());
  EXPECT_FALSE(c->b_Exclui_Documento->Enabled()) << "a delivered document is kept";
}

TEST_F(Cliente, TheSimulatorWeighsTheValueAgainstACrop) {
  Sql("INSERT INTO TALVO_AGR.CULTURA VALUES (1, 10, 'SOJA', 'SC', 60, 60)");
  Sql("INSERT INTO TALVO_AGR.CULTURA VALUES (2, 20, 'PASTAGEM', 'HA', 0, 1)");
  Sql("INSERT INTO TALVO_AGR.COTACAO_CULTURA VALUES (1, TRUNC(SYSDATE) - 10, 125)");
  Sql("INSERT INTO TALVO_AGR.COTACAO_CULTURA VALUES (2, TRUNC(SYSDATE) - 10, 50)");
  auto* s = app->CreateForm<TF_Simulador_Credito>();
  s->valor = 150000;
  s->DoShowing();
  struct Caso {
    const char* cultura;
    const char* descricao, *quantidade, *hectares, *quilos;
  } casos[] = {
      {"10", "SOJA", "1200", "20", "72.000,000"},   // 150.000 / 125 = 1.200 bags, 60 per ha, 60 kg each
      {"20", "PASTAGEM", "3000", "0", "3.000,000"},  // yield 0: no hectares
      {"99", "", "0", "0", "0,000"},                 // unknown crop
  };
  for (const auto& k : casos) {
    s->edCultura->SetText(k.cultura);
    s->edCulturaExit(s->edCultura);
    EXPECT_EQ(s->lbCultura->Caption(), k.descricao) << k.cultura;
    EXPECT_EQ(s->edQuantidade->Text(), k.quantidade) << k.cultura;
    EXPECT_EQ(s->edQuantidadeHA->Text(), k.hectares) << k.cultura;
    EXPECT_EQ(s->edQuantidadeKG->Text(), k.quilos) << k.cultura;
  }
  // A quantity typed by hand: hectares and kilograms from it.
  s->edCultura->SetText("10");
  s->edCulturaExit(s->edCultura);
  s->edQuantidade->SetText("600");
  s->edQuantidadeExit(s->edQuantidade);
  EXPECT_EQ(s->edQuantidadeHA->Text(), "10");
  EXPECT_EQ(s->edQuantidadeKG->Text(), "36.000,000");
  EXPECT_FALSE(ui::SaveReviewShot(s, "TF_Simulador_Credito").empty());
  s->edValor->SetValue(90000);
  s->B_Cancela->Click();
  EXPECT_EQ(s->valor, 150000) << "cancel returns what came in";
  s->edValor->SetValue(90000);
  s->B_OK->Click();
  EXPECT_EQ(s->valor, 90000);
  ui::Free(s);
}

// --- owners ---------------------------------------------------------------------------------

TEST_F(Cliente, OwnerDocumentsPassOnlyAsCpfOrCnpjWithTheirCheckDigits) {
  struct Caso {
    const char* documento;
    const char* mensagem;  // nullptr: stored
  } casos[] = {
      {"52998224725", nullptr},          {"11222333000181", nullptr},         {"52998224735", "CPF inválido !"},
      {"11222333000182", "CNPJ inválido !"}, {"5299822472", "CPF inválido !"}, {"529982247251", "CNPJ inválido !"},
      {"1122233300018", "CNPJ inválido !"},  {"112223330001811", "CNPJ inválido !"},
      {"11111111111", "CPF inválido !"},
  };
  Abre(1);
  C("CODIGO_SITUACAO").SetAsInteger(1);
  for (const auto& k : casos) {
    dialogs->On("TF_Entidade2_Cliente_Proprietario", [&k, this](ui::Form& form) {
      auto& p = static_cast<TF_Entidade2_Cliente_Proprietario&>(form);
      p.MainTable->FieldByName("NOME").SetAsString("SOCIO");
      p.MainTable->FieldByName("CPF").SetAsString(k.documento);
      p.MainTable->FieldByName("PERCENTUAL").SetAsFloat(10);
      if (k.mensagem) EsperaErro(k.mensagem);
      p.B_Grava->Click();
      if (p.MainTable->State() != db::DataSetState::Browse) p.MainTable->Cancel();
      return ui::mrCancel;
    });
    c->B_ADICIONA2->Click();
    messages->VerifyDone();
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.CLIENTE_PROPRIETARIO WHERE CPF = '" + std::string(k.documento) + "'"),
              k.mensagem ? 0 : 1)
        << k.documento;
  }
}

// After an owner is added, a client with a registration type reads its credit requests and
// documents again, whatever the credit-approval setting.
TEST_F(Cliente, AddingAnOwnerRereadsTheCreditListsOfAClientWithARegistrationType) {
  Config("APROVACAO_LIMITE_CREDITO = 0");
  Abre(1);
  Sql("INSERT INTO TALVO_FIN.LIMITE_SOLICITACAO (ID_LIMITE_SOLICITACAO, CODIGO_CLIENTE, VALOR_SOLICITADO, SITUACAO)"
      " VALUES (TALVO_FIN.SQ_LIMITE_SOLICITACAO.NEXTVAL, 1, 1000, 'P')");
  dialogs->On("TF_Entidade2_Cliente_Proprietario", [](ui::Form& form) {
    static_cast<TF_Entidade2_Cliente_Proprietario&>(form).MainTable->Cancel();
    return ui::mrCancel;
  });
  c->B_ADICIONA2->Click();
  ASSERT_TRUE(c->Q_Limite.Active());
  EXPECT_EQ(c->Q_Limite.RecordCount(), 1);
  EXPECT_TRUE(c->Q_Documentacao.Active());
}

TEST_F(Cliente, OwnersShareAtMostAHundredPercentAndASharedOwnerIsAsked) {
  Config("APROVACAO_LIMITE_CREDITO = 1");
  Sql("INSERT INTO TALVO_FIN.CLIENTE_PROPRIETARIO VALUES (101, 1, 'ANA', '52998224725', 60, NULL)");
  Sql("INSERT INTO TALVO_FIN.CLIENTE_PROPRIETARIO VALUES (102, 1, 'BRUNO', '11222333000181', 30, NULL)");
  Sql("INSERT INTO TALVO_FIN.CLIENTE_PROPRIETARIO VALUES (103, 7, 'CARLA', '39053344705', 50, NULL)");
  Sql("INSERT INTO TALVO_FIN.CLIENTE_PROPRIETARIO VALUES (104, 8, 'CARLA', '39053344705', 50, NULL)");
  Abre(1);
  C("CODIGO_SITUACAO").SetAsInteger(1);
  C("CODIGO_TIPO_CADASTRO").SetAsInteger(1);
  // 30 % modified to 40 %: 100, no message.
  ASSERT_TRUE(c->Q_Entidade2_Proprietario.Locate("ID_CLIENTE_PROPRIETARIO", db::Value(102)));
  dialogs->On("TF_Entidade2_Cliente_Proprietario", [](ui::Form& form) {
    auto& p = static_cast<TF_Entidade2_Cliente_Proprietario&>(form);
    p.MainTable->FieldByName("PERCENTUAL").SetAsFloat(40);
    EXPECT_FALSE(ui::SaveReviewShot(&form, "TF_Entidade2_Cliente_Proprietario").empty());
    p.B_Grava->Click();
    return ui::mrOk;
  });
  c->B_MODIFICA2->Click();
  EXPECT_EQ(Conta("SELECT PERCENTUAL FROM TALVO_FIN.CLIENTE_PROPRIETARIO WHERE ID_CLIENTE_PROPRIETARIO = 102"), 40);
  // A new owner of 20 %: 120, refused.
  dialogs->On("TF_Entidade2_Cliente_Proprietario", [this](ui::Form& form) {
    auto& p = static_cast<TF_Entidade2_Cliente_Proprietario&>(form);
    p.MainTable->FieldByName("NOME").SetAsString("DAVI");
    p.MainTable->FieldByName("CPF").SetAsString("15350946056");
    p.MainTable->FieldByName("PERCENTUAL").SetAsFloat(20);
    EsperaErro("Percentual sobre participação Excede 100%");
    p.B_Grava->Click();
    p.MainTable->Cancel();
    return ui::mrCancel;
  });
  c->B_ADICIONA2->Click();
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.CLIENTE_PROPRIETARIO WHERE CODIGO_CLIENTE = 1"), 2);
  // Lower 40 % to 30 %: below 100 warns and stores; the owner of other clients is asked about.
  Sql("DELETE FROM TALVO_FIN.CLIENTE_PROPRIETARIO WHERE ID_CLIENTE_PROPRIETARIO = 102");
  c->Q_Entidade2_Proprietario.Close();
  c->Q_Entidade2_Proprietario.Open();
  for (int resposta : {ui::IDNO, ui::IDYES}) {
    dialogs->On("TF_Entidade2_Cliente_Proprietario", [this, resposta](ui::Form& form) {
      auto& p = static_cast<TF_Entidade2_Cliente_Proprietario&>(form);
      p.MainTable->FieldByName("NOME").SetAsString("CARLA");
      p.MainTable->FieldByName("CPF").SetAsString("39053344705");
      p.MainTable->FieldByName("PERCENTUAL").SetAsFloat(30);
      Espera("Percentual sobre participação não Excedeu 100%");
      messages->ExpectBox("O sócio CARLA é também sócio do(s) seguinte(s) cliente(s): 7, 8. Deseja continuar o "
                          "Cadastramento do mesmo?",
                          "Mensagem", resposta);
      p.B_Grava->Click();
      if (p.MainTable->State() != db::DataSetState::Browse) p.MainTable->Cancel();
      return resposta == ui::IDYES ? ui::mrOk : ui::mrCancel;
    });
    c->B_ADICIONA2->Click();
    messages->VerifyDone();
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.CLIENTE_PROPRIETARIO WHERE CODIGO_CLIENTE = 1 AND NOME = 'CARLA'"),
              resposta == ui::IDYES ? 1 : 0);
  }
  // Her row changed: the question names the other clients she owns, not this one.
  ASSERT_TRUE(c->Q_Entidade2_Proprietario.Locate("NOME", db::Value("CARLA")));
  dialogs->On("TF_Entidade2_Cliente_Proprietario", [this](ui::Form& form) {
    auto& p = static_cast<TF_Entidade2_Cliente_Proprietario&>(form);
    p.MainTable->FieldByName("PERCENTUAL").SetAsFloat(30);
    Espera("Percentual sobre participação não Excedeu 100%");
    messages->ExpectBox("O sócio CARLA é também sócio do(s) seguinte(s) cliente(s): 7, 8. Deseja continuar o "
                        "Cadastramento do mesmo?",
                        "Mensagem", ui::IDYES);
    p.B_Grava->Click();
    return ui::mrOk;
  });
  c->B_MODIFICA2->Click();
  messages->VerifyDone();
}

TEST_F(Cliente, ADependantTakesItsDefaultsAndSairStoresAChange) {
  Config("CONTROLA_DEPENDENTE = '1'");
  Abre(1);
  ASSERT_TRUE(c->Q_Dependentes.Active());
  dialogs->On("TF_Entidade2_Cliente_Dependente", [this](ui::Form& form) {
    auto& dp = static_cast<TF_Entidade2_Cliente_Dependente&>(form);
    db::DataSet& q = *dp.MainTable;
    EXPECT_EQ(q.FieldByName("SEXO").AsString() + q.FieldByName("GRAU_PARENTESCO").AsString() + q.FieldByName("INATIVO").AsString(),
              "M10");
    q.FieldByName("NOME").SetAsString("PEDRO");
    q.FieldByName("DATA_NASCIMENTO").SetAsDateTime(40000.75);
    q.FieldByName("CPF").SetAsString("52998224726");
    Espera("CPF inválido !");  // told, not held
    dp.DBEdit3Exit(dp.DBEdit3);
    q.FieldByName("CPF").SetAsString("52998224725");
    EXPECT_FALSE(ui::SaveReviewShot(&form, "TF_Entidade2_Cliente_Dependente").empty());
    dp.B_Grava->Click();
    return ui::mrOk;
  });
  c->F_Dependente->NovoRegistro(c->Q_Dependentes);
  EXPECT_EQ(Valor("SELECT NOME || '|' || CODIGO_CLIENTE || '|' || SEXO || '|' || TO_CHAR(DATA_NASCIMENTO, 'DD/MM/YYYY HH24:MI')"
                  " FROM TALVO_FIN.DEPENDENTES"),
            "PEDRO|1|M|06/07/2009 00:00");
  EXPECT_EQ(c->Q_Dependentes.RecordCount(), 1) << "the list is read again when the dialog closes";
  dialogs->On("TF_Entidade2_Cliente_Dependente", [](ui::Form& form) {
    auto& dp = static_cast<TF_Entidade2_Cliente_Dependente&>(form);
    dp.MainTable->FieldByName("INATIVO").SetAsInteger(1);
    dp.B_Sair->Click();
    return ui::mrCancel;
  });
  c->F_Dependente->AlteraRegistro(c->Q_Dependentes);
  EXPECT_EQ(Conta("SELECT INATIVO FROM TALVO_FIN.DEPENDENTES"), 1);
}

TEST_F(Cliente, TheEcfDiscountFollowsTheExportSwitchAndTheShowReadsItsLists) {
  Abre(1);
  EXPECT_FALSE(c->ExibeECF);
  EXPECT_EQ(c->HorariosRecebimento, std::vector<std::string>{""}) << "one empty item when no client has a time";
  ASSERT_EQ(c->qryCliente.State(), db::DataSetState::Edit);
  C("DESCONTO_VENDA_ECF").SetAsFloat(5);
  c->habilitaDesabilitaECF(true);
  EXPECT_EQ(C("DESCONTO_VENDA_ECF").AsFloat(), 5);
  c->habilitaDesabilitaECF(false);
  EXPECT_EQ(C("DESCONTO_VENDA_ECF").AsFloat(), 0) << "a stored client loses its discount";
  EXPECT_TRUE(c->permiteDesabilitarECF()) << "nothing exported, nothing to ask";
  Fecha();

  Sql("INSERT INTO TALVO_PDV.PARAMETRO_EMPRESA VALUES (1)");
  Sql("UPDATE TALVO_FIN.CLIENTE SET HORARIO_RECEBIMENTO = '13:00 AS 17:00' WHERE ID_ENTIDADE = 1");
  Abre(10);
  EXPECT_TRUE(c->ExibeECF);
  EXPECT_EQ(c->HorariosRecebimento, std::vector<std::string>{"13:00 AS 17:00"});
  ASSERT_EQ(c->qryCliente.State(), db::DataSetState::Insert);
  C("DESCONTO_VENDA_ECF").SetAsFloat(5);
  c->habilitaDesabilitaECF(false);
  EXPECT_EQ(C("DESCONTO_VENDA_ECF").AsFloat(), 5) << "a client being inserted keeps it";
}

// --- collection instructions, billing species and occurrences ------------------------------------

TEST_F(Cliente, AnInstructionIsStoredAtOnceAndItsComplementFollowsItsType) {
  Sql("INSERT INTO TALVO_FIN.INSTRUCAO_COBRANCA (ID_INSTRUCAO_COBRANCA, CODIGO_INSTRUCAO_COBRANCA, DESCRICAO,"
      " TIPO_COMPLEMENTO) VALUES (1, 10, 'PROTESTAR APOS 5 DIAS', 'V')");
  Sql("INSERT INTO TALVO_FIN.INSTRUCAO_COBRANCA (ID_INSTRUCAO_COBRANCA, CODIGO_INSTRUCAO_COBRANCA, DESCRICAO,"
      " TIPO_COMPLEMENTO) VALUES (2, 20, 'CONCEDER DESCONTO ATE O VENCIMENTO', 'N')");
  Sql("INSERT INTO TALVO_FIN.INSTRUCAO_COBRANCA (ID_INSTRUCAO_COBRANCA, CODIGO_INSTRUCAO_COBRANCA, DESCRICAO)"
      " VALUES (3, 30, 'NAO RECEBER APOS O VENCIMENTO')");
  Abre(1);
  auto* f = ui::Form::Create<TF_Entidade2_Cliente_Itens_Instrucao_Cobranca>(c);
  f->Liga(c->Q_Instrucao_Cliente);
  dialogs->On("TF_Entidade2_Cliente_Itens_Instrucao_Cobranca", [this](ui::Form& form) {
    auto& d = static_cast<TF_Entidade2_Cliente_Itens_Instrucao_Cobranca&>(form);
    db::DataSet& q = *d.MainTable;
    const struct {
      int codigo;
      const char* descricao;
      bool complemento;
    } tipos[] = {{10, "PROTESTAR APOS 5 DIAS", false}, {20, "CONCEDER DESCONTO ATE O VENCIMENTO", true},
                 {30, "NAO RECEBER APOS O VENCIMENTO", true}, {99, "", true}};
    for (const auto& t : tipos) {
      q.FieldByName("CODIGO_INSTRUCAO_COBRANCA").SetAsInteger(t.codigo);
      d.DBEdit3Exit(d.DBEdit3);
      EXPECT_EQ(q.FieldByName("DESCRICAO").AsString(), t.descricao) << t.codigo;
      EXPECT_EQ(d.DBEdit2->Enabled(), t.complemento) << t.codigo;
    }
    q.FieldByName("CODIGO_INSTRUCAO_COBRANCA").SetAsInteger(20);
    d.DBEdit3Exit(d.DBEdit3);
    q.FieldByName("COMPLEMENTO").SetAsString("5% ATE O VENCIMENTO");
    EXPECT_FALSE(ui::SaveReviewShot(&form, "TF_Entidade2_Cliente_Itens_Instrucao_Cobranca").empty());
    d.B_Novo->Click();
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.INSTRUCAO_CLIENTE"), 1) << "Novo stores the row being typed";
    EXPECT_EQ(q.State(), db::DataSetState::Insert);
    q.FieldByName("CODIGO_INSTRUCAO_COBRANCA").SetAsInteger(10);
    d.B_Grava->Click();
    return ui::mrOk;
  });
  f->NovoRegistro(c->Q_Instrucao_Cliente);
  EXPECT_EQ(Valor("SELECT CODIGO_CLIENTE || ':' || COMPLEMENTO FROM TALVO_FIN.INSTRUCAO_CLIENTE"
                  " WHERE CODIGO_INSTRUCAO_COBRANCA = 20"),
            "1:5% ATE O VENCIMENTO");
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.INSTRUCAO_CLIENTE WHERE CODIGO_INSTRUCAO_COBRANCA = 10"
                  " AND CODIGO_CLIENTE = 1"),
            1);
  EXPECT_EQ(Conta("SELECT COUNT(DISTINCT ID_INSTRUCAO_CLIENTE) FROM TALVO_FIN.INSTRUCAO_CLIENTE"), 2);

  // Closing with a change asks; Yes stores it.
  c->Q_Instrucao_Cliente.First();
  dialogs->On("TF_Entidade2_Cliente_Itens_Instrucao_Cobranca", [this](ui::Form& form) {
    auto& d = static_cast<TF_Entidade2_Cliente_Itens_Instrucao_Cobranca&>(form);
    d.MainTable->FieldByName("COMPLEMENTO").SetAsString("10% ATE O VENCIMENTO");
    messages->ExpectBox("Deseja gravar os dados?", "Mensagem", ui::IDYES);
    d.B_Sair->Click();
    return ui::mrCancel;
  });
  f->AlteraRegistro(c->Q_Instrucao_Cliente);
  messages->VerifyDone();
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.INSTRUCAO_CLIENTE WHERE COMPLEMENTO = '10% ATE O VENCIMENTO'"), 1);
  ui::Free(f);
}

TEST_F(Cliente, ABillingSpeciesShowsItsKindAndIsStoredWithItsDefaultFlag) {
  Sql("INSERT INTO TALVO_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, TIPO, DESCRICAO) VALUES (1, 'CO', 'BOLETO BANCARIO')");
  Sql("INSERT INTO TALVO_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, TIPO, DESCRICAO) VALUES (2, 'CH', 'CHEQUE PRE')");
  Sql("INSERT INTO TALVO_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, TIPO, DESCRICAO) VALUES (3, 'CA', 'CARTEIRA')");
  Sql("INSERT INTO TALVO_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, TIPO, DESCRICAO) VALUES (4, 'DI', 'DINHEIRO')");
  Abre(1);
  auto* f = ui::Form::Create<TF_Entidade2_Cliente_Detalhe_Especie_Cobranca>(c);
  f->Liga(c->Q_Especie_Cobranca);
  dialogs->On("TF_Entidade2_Cliente_Detalhe_Especie_Cobranca", [](ui::Form& form) {
    auto& d = static_cast<TF_Entidade2_Cliente_Detalhe_Especie_Cobranca&>(form);
    db::DataSet& q = *d.MainTable;
    EXPECT_EQ(q.FieldByName("PADRAO").AsInteger(), 0);
    const struct {
      int id;
      const char* descricao;
      const char* tipo;
    } especies[] = {{1, "BOLETO BANCARIO", "Cobrança"}, {2, "CHEQUE PRE", "Cheque-Pré"}, {3, "CARTEIRA", "Carteira"},
                    {4, "DINHEIRO", "À Vista"}, {9, "", ""}};
    for (const auto& e : especies) {
      q.FieldByName("ID_ESPECIE_COBRANCA").SetAsInteger(e.id);
      d.DBEdit3Exit(d.DBEdit3);
      EXPECT_EQ(q.FieldByName("DESCRICAO_ESPECIE_COBRANCA").AsString(), e.descricao) << e.id;
      EXPECT_EQ(q.FieldByName("TIPO_COBRANCA").AsString(), e.tipo) << e.id;
    }
    q.FieldByName("ID_ESPECIE_COBRANCA").SetAsInteger(1);
    d.DBEdit3Exit(d.DBEdit3);
    q.FieldByName("PADRAO").SetAsInteger(1);
    EXPECT_FALSE(ui::SaveReviewShot(&form, "TF_Entidade2_Cliente_Detalhe_Especie_Cobranca").empty());
    d.B_Grava->Click();
    return ui::mrOk;
  });
  f->NovoRegistro(c->Q_Especie_Cobranca);
  EXPECT_EQ(Valor("SELECT CODIGO_CLIENTE || ':' || ID_ESPECIE_COBRANCA || ':' || PADRAO FROM TALVO_FIN.ESPECIE_COBRANCA_CLIENTE"
                  " WHERE ID_ESPECIE_COBRANCA_CLIENTE IS NOT NULL"),
            "1:1:1");
  ui::Free(f);
}

TEST_F(Cliente, AnOccurrenceIsStoredBeforeItsFileAndTakesOneFileOnly) {
  Sql("INSERT INTO TALVO_FIN.MOTIVO_OCORRENCIA_SCPC_BV VALUES (1, 'TITULO PROTESTADO')");
  Sql("INSERT INTO TALVO_FIN.MOTIVO_OCORRENCIA_SCPC_BV VALUES (2, 'CHEQUE SEM FUNDOS')");
  const QString origem = QDir::temp().filePath("talvo-ocorrencia.txt");
  const QByteArray bytes("Consulta SCPC\r\nRestricao encontrada\r\n");
  {
    QFile arq(origem);
    ASSERT_TRUE(arq.open(QIODevice::WriteOnly));
    arq.write(bytes);
  }
  std::string escolhido = origem.toStdString();
  EscolheArquivo() = [&escolhido](const std::string&) { return escolhido; };
  Abre(1);
  auto* f = ui::Form::Create<TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia>(c);
  f->Liga(c->Q_Ocorrencia);
  dialogs->On("TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia", [this](ui::Form& form) {
    auto& d = static_cast<TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia&>(form);
    db::DataSet& q = *d.MainTable;
    EXPECT_EQ(q.FieldByName("TIPO_CONSULTA").AsString() + q.FieldByName("TIPO_OCORRENCIA").AsString() +
                  q.FieldByName("BV_MOTIVO_OCORRENCIA").AsString(),
              "O00");
    EXPECT_FALSE(q.FieldByName("DATA").IsNull());
    EXPECT_TRUE(d.btnArquivo->Enabled());
    EXPECT_FALSE(d.cbMotivo->Enabled()) << "the reason belongs to SCPC Boa Vista";
    EXPECT_EQ(d.cbMotivo->List().size(), 2u);
    d.rgTipoOcorrencia->SetItemIndex(4);
    EXPECT_EQ(q.FieldByName("TIPO_CONSULTA").AsString(), "B");
    EXPECT_TRUE(d.cbMotivo->Enabled());
    q.FieldByName("BV_MOTIVO_OCORRENCIA").SetAsInteger(1);
    // The history holds what its column holds: a longer text is cut at 1024.
    d.DBMemo1->SetText(std::string(1100, 'x'));
    EXPECT_EQ(d.DBMemo1->Text().size(), 1024u);
    q.FieldByName("HISTORICO").SetAsString("TITULO PROTESTADO EM CARTORIO");
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.OCORRENCIA_CLIENTE"), 0);
    d.btnArquivo->Click();
    EXPECT_FALSE(d.btnArquivo->Enabled()) << "one file per occurrence";
    EXPECT_EQ(q.FieldByName("NOME_ARQUIVO").AsString(), "talvo-ocorrencia.txt");
    EXPECT_FALSE(ui::SaveReviewShot(&form, "TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia").empty());
    d.B_Grava->Click();
    return ui::mrOk;
  });
  f->NovoRegistro(c->Q_Ocorrencia);
  EXPECT_EQ(Valor("SELECT CODIGO_CLIENTE || ':' || TIPO_CONSULTA || ':' || BV_MOTIVO_OCORRENCIA || ':' || HISTORICO || ':' ||"
                  " NOME_ARQUIVO FROM TALVO_FIN.OCORRENCIA_CLIENTE"),
            "1:B:1:TITULO PROTESTADO EM CARTORIO:talvo-ocorrencia.txt");
  const db::Value guardado = session_->QueryValue("SELECT ARQUIVO_OCORRENCIA FROM TALVO_FIN.OCORRENCIA_CLIENTE");
  ASSERT_TRUE(guardado.IsBlob());
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(guardado.AsBlob().data()), static_cast<int>(guardado.AsBlob().size())),
            bytes);

  // Stored with a file: no second one. A new occurrence whose choice is cancelled keeps no file.
  c->Q_Ocorrencia.Close();
  c->Q_Ocorrencia.Open();
  dialogs->On("TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia", [&escolhido](ui::Form& form) {
    auto& d = static_cast<TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia&>(form);
    EXPECT_FALSE(d.btnArquivo->Enabled());
    EXPECT_TRUE(d.cbMotivo->Enabled());
    d.B_Novo->Click();
    EXPECT_TRUE(d.btnArquivo->Enabled());
    EXPECT_FALSE(d.cbMotivo->Enabled());
    escolhido.clear();
    d.btnArquivo->Click();
    d.B_Sair->Click();
    return ui::mrCancel;
  });
  f->AlteraRegistro(c->Q_Ocorrencia);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.OCORRENCIA_CLIENTE"), 2) << "the new occurrence is stored first";
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.OCORRENCIA_CLIENTE WHERE NOME_ARQUIVO IS NULL"), 1);
  ui::Free(f);
  QFile::remove(origem);
}

// --- attachments ------------------------------------------------------------------------------

TEST_F(Cliente, AnAttachmentKeepsTheFilesBytesAndOpensInsideTheTemporaryFolder) {
  const QString origem = QDir::temp().filePath("talvo-anexo-origem.pdf");
  QByteArray bytes("%PDF-1.4\n\x00\x01\xff binario\n", 21);
  {
    QFile f(origem);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  EscolheArquivo() = [&origem](const std::string&) { return origem.toStdString(); };
  Abre(1);
  C("CODIGO_SITUACAO").SetAsInteger(1);
  dialogs->On("TF_Entidade2_Cliente_Anexo", [this](ui::Form& form) {
    auto& a = static_cast<TF_Entidade2_Cliente_Anexo&>(form);
    dialogs->On("TF_Entidade2_Cliente_Anexo_Detalhe", [](ui::Form& f2) {
      auto& dt = static_cast<TF_Entidade2_Cliente_Anexo_Detalhe&>(f2);
      // The comment takes at most the column's 80 characters.
      dt.OBSERVACAO->SetFocus();
      ui::Application::ProcessMessages();
      dt.OBSERVACAO->SetText("CONTRATO" + std::string(80, '.'));
      dt.SpeedButton1->Click();
      EXPECT_EQ(dt.dbeNomeAnexo->Text(), "talvo-anexo-origem.pdf");
      EXPECT_FALSE(ui::SaveReviewShot(&f2, "TF_Entidade2_Cliente_Anexo_Detalhe").empty());
      dt.B_Grava->Click();
      return ui::mrOk;
    });
    a.B_Novo->Click();
    EXPECT_EQ(a.MainTable.RecordCount(), 1);
    ui::Application::ProcessMessages();
    EXPECT_FALSE(ui::SaveReviewShot(&form, "TF_Entidade2_Cliente_Anexo").empty());
    a.SpeedButton1->Click();
    return ui::mrCancel;
  });
  c->SpeedButton20->Click();
  auto q = session_->Prepare("SELECT ANEXO, NOME_ANEXO, OBSERVACAO FROM TALVO_FIN.ANEXO_CLIENTE WHERE CODIGO_CLIENTE = 1");
  ASSERT_TRUE(q.Step());
  const db::Value anexo = q.Column(0);
  ASSERT_TRUE(anexo.IsBlob());
  EXPECT_EQ(std::string(anexo.AsBlob().begin(), anexo.AsBlob().end()), bytes.toStdString());
  EXPECT_EQ(q.Column(1).AsString(), "talvo-anexo-origem.pdf");
  EXPECT_EQ(q.Column(2).AsString(), "CONTRATO" + std::string(72, '.'));
  ASSERT_EQ(abertos.size(), 1u);
  const QString aberto = QString::fromStdString(abertos[0]);
  EXPECT_EQ(aberto.toStdString(), sys::PrivateFolder() + "/talvo-anexo-origem.pdf");
  QFile escrito(aberto);
  ASSERT_TRUE(escrito.open(QIODevice::ReadOnly));
  EXPECT_EQ(escrito.readAll(), bytes);
  escrito.close();
  QFile::remove(origem);
  QFile::remove(aberto);

  // A stored name with folders opens under its file part only.
  const std::string temp = sys::PrivateFolder() + "/";
  struct Caso {
    const char* nome;
    std::string esperado;
  } casos[] = {{"C:\\WINDOWS\\TEMP\\nota.pdf", temp + "nota.pdf"},
               {"../../etc/passwd", temp + "passwd"},
               {"..\\..\\boot.ini", temp + "boot.ini"},
               {"pasta/..", ""},
               {"", ""}};
  for (const auto& k : casos) EXPECT_EQ(TF_Entidade2_Cliente_Anexo::ArquivoTemporario(k.nome), k.esperado) << k.nome;

  // Deleting asks first; a yes removes the row with its file.
  dialogs->On("TF_Entidade2_Cliente_Anexo", [this](ui::Form& form) {
    auto& a = static_cast<TF_Entidade2_Cliente_Anexo&>(form);
    for (int resposta : {int(ui::mrNo), int(ui::mrYes)}) {
      messages->ExpectDlg("Deseja excluir registro?", ui::mtConfirmation, ui::mbYes | ui::mbNo, resposta);
      a.B_Exclui->Click();
      EXPECT_EQ(a.MainTable.RecordCount(), resposta == ui::mrYes ? 0 : 1);
    }
    return ui::mrCancel;
  });
  c->SpeedButton20->Click();
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.ANEXO_CLIENTE"), 0);
}

// --- review pictures ---------------------------------------------------------------------------

TEST_F(Cliente, ReviewPictures) {
  Config("APROVACAO_LIMITE_CREDITO = 1");
  Sql("INSERT INTO TALVO_FIN.CLIENTE_PROPRIETARIO VALUES (1, 1, 'ANA MARIA SOUZA', '52998224725', 60, NULL)");
  Sql("INSERT INTO TALVO_FIN.LOCAL_ENTREGA (SEQUENCIAL_LOCAL_ENTREGA, CODIGO_CLIENTE, CODIGO_LOCAL, UF, ENDERECO, NUMERO,"
      " BAIRRO, CIDADE, CEP, LATITUDE, LONGITUDE) VALUES (1, 1, '1', 'MS', 'Av. Marcelino Pires', '500', 'Centro',"
      " 'Dourados', '79800-000', '-22.22', '-54.80')");
  Sql("INSERT INTO TALVO_FIN.LIMITE_SOLICITACAO (ID_LIMITE_SOLICITACAO, CODIGO_CLIENTE, DATA, USUARIO, VALOR_SOLICITADO,"
      " SITUACAO, MOTIVO) VALUES (1, 1, SYSDATE, 'OPERADOR', 5000, 'P', 'LIMITE DE CRÉDITO INICIAL')");
  Sql("INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA, ATIVAR_CONTROLE_ANALI_CREDITO) VALUES (1, 1)");
  Sql("INSERT INTO TALVO_VEN.PERMISSAO_ANALISE_CREDITO VALUES ('" + usuario_ + "', 1)");
  Sql("UPDATE TALVO_FIN.CLIENTE SET LIMITE_CREDITO = 15000, INSCRICAO_ESTADUAL = '281001375', CGC_MATRIZ = '22.333.444/0001-81',"
      " SEQUENCIAL_REGIAO_VENDA = NULL, CONTATO = 'MARIA', LATITUDE_COBRANCA = '-20.4697', LONGITUDE_COBRANCA = '-54.6201',"
      " ENDERECO_COBRANCA = 'Rua 14 de Julho', NUMERO_COBRANCA = '100', BAIRRO_COBRANCA = 'Centro',"
      " CIDADE_COBRANCA = 'Campo Grande', UF_COBRANCA = 'MS', FONE_COBRANCA = '(67) 3321-1037',"
      " E_MAIL_COBRANCA = 'financeiro@boacompra.com.br', CEP = '79002-000', ENDERECO = 'Rua 14 de Julho', NUMERO = '100',"
      " BAIRRO = 'Centro', CIDADE = 'Campo Grande', UF = 'MS', HORARIO_ENTREGA = '06:00 ÀS 11:00'"
      " WHERE ID_ENTIDADE = 1");
  Sql("INSERT INTO TALVO_FIN.CLIENTE_DOCUMENTOS VALUES (1, 1, 31, SYSDATE + 10, NULL, NULL)");
  Sql("INSERT INTO TALVO_FIN.TIPO_CADASTRO_DOCUMENTO VALUES (31, 21, 'CONTRATO SOCIAL', 10)");
  Abre(1);
  EXPECT_EQ(c->Q_Entidade2_Proprietario.RecordCount(), 1);
  EXPECT_TRUE(c->panLimiteCredito->Visible());
  ui::Application::ProcessMessages();
  EXPECT_FALSE(ui::SaveReviewShot(c, "TF_Entidade2_Cliente").empty());
  c->PageControl1->SetActivePage(c->tsEnderecos);
  ui::Application::ProcessMessages();
  EXPECT_FALSE(ui::SaveReviewShot(c, "TF_Entidade2_Cliente-Enderecos").empty());
  c->PageControl1->SetActivePage(c->tsCredito);
  ui::Application::ProcessMessages();
  EXPECT_FALSE(ui::SaveReviewShot(c, "TF_Entidade2_Cliente-Credito").empty());
}
