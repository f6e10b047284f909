// The order detail over the order list of a small company: how it opens,
// the header checks and defaults of the list that store the order, the
// delivery limit, the credit figures and limits, the minimum per payment
// kind, the taxpayer status, the reserved number, enabling an order, the
// item deletion, and an order typed and saved end to end.
#include <QtCore/qnamespace.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <map>

#include "database/Schema.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_Login_Confirmacao.h"
#include "foundation/U_TALVO_Checks.h"
#include "foundation/U_TALVO_Telas.h"
#include "orders/EdicaoPedidoDigitacao.h"
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "orders/U_HistoricoTransacaoPagamento.h"
#include "orders/U_MotivoSintegra.h"
#include "platform/db/FormatFloat.h"
#include "platform/db/Routines.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/testing/ScreenTest.h"
#include "orders/tests/PedidoDetalheTestSupport.h"

namespace {

using namespace pedido_teste;

// Adds nothing to its base: it gives the tests their suite name, and CabecalhoPedido further down
// derives from it to add typing helpers. Since no state is declared here, whatever one test shares
// with the next step of itself comes from the base fixture or from locals of the test.
class DigitacaoPedidoDetalhe : public PedidoDetalheTeste {};

}  // namespace

// --- the header checks of the list ---------------------------------------------------------

TEST_F(DigitacaoPedidoDetalhe, HeaderChecksRefuseWithTheFirstFailingMessageAndStoreNothing) {
  // One row per rule of the header save. A row is complete in itself because the loop rolls its
  // changes back, so rows can be added or reordered freely. Many come in pairs, one just inside
  // and one just outside the rule: a SUFRAMA date of yesterday refuses, today's date passes; a
  // block row newer than the release refuses, the reverse order passes.
  struct Caso {
    const char* nome;
    // These run before the order is read, so they stand for what the database already holds. A row
    // with several statements needs them in the order given, for instance a category is inserted
    // before the link that names it.
    std::vector<std::string> ajuste;  // statements that break (at most) one check
    // Written into the record after it was put in edit mode, so these stand for what the user
    // typed, against the stored values changed by ajuste. The rules that compare old and new
    // depend on that split: a category typed as 2 over a stored 1 is a change, while a stored 2
    // would not be.
    std::map<std::string, db::Value> campos;
    // Decides three things at once: whether a message is queued, whether the save must succeed,
    // and what the stored row must hold. The ICMS row also fixes the cutting of names: 'PICANHA
    // BOVINA RESFRIADA' appears as 'PICANHA BOVINA RESFR', its first 20 characters.
    std::string mensagem;             // "" when the header passes
    // The ICMS refusal is the one row that arrives through MessageBox; the others use MessageDlg,
    // so the kind is part of what is compared and not only the text.
    ui::MessageKind tipo = ui::MessageKind::MessageDlg;
    // Under "R" a region that lists no payment kinds restricts none: the row of the user who sees
    // every region has no REGIAO_ESPECIE_COBRANCA entry and passes. Once the region lists kind 2
    // alone, the order's kind 1 is refused.
    std::string filtro;               // the company's typing filter: "", "R" region, "E" sales team
  } casos[] = {
      {"a valid header passes", {}, {}, "", ui::MessageKind::MessageDlg, ""},
      {"entity without postal code", {"UPDATE TALVO_VEN.ENTIDADE SET CEP = NULL WHERE ID_ENTIDADE = 1"}, {},
       "Verifique o cadastro de entidade!\rCEP da entidade do cliente não informado!", ui::MessageKind::MessageDlg, ""},
      {"the client's own entity is checked, whatever code it carries",
       {"UPDATE TALVO_VEN.ENTIDADE SET CODIGO_ENTIDADE = 501, CEP = NULL WHERE ID_ENTIDADE = 1"}, {},
       "Verifique o cadastro de entidade!\rCEP da entidade do cliente não informado!", ui::MessageKind::MessageDlg, ""},
      {"postal code without city", {"UPDATE TALVO_FIN.CEP SET CODIGO_CIDADE = 99"}, {},
       "Verifique o cadastro de CEP!\rCidade não informada para o CEP da entidade do cliente!\rCEP: 79002000", ui::MessageKind::MessageDlg, ""},
      {"city without municipality code", {"UPDATE TALVO_FIN.CIDADE SET CODIGO_MUNICIPIO_IBGE = NULL, CODIGO_MUNICIPIO = NULL"}, {},
       "Verifique o cadastro de cidade!\rCódigo do município no IBGE não informado!\rCidade: 1 - CAMPO GRANDE", ui::MessageKind::MessageDlg, ""},
      {"no region on the order nor the client",
       {"UPDATE TALVO_FIN.CLIENTE SET SEQUENCIAL_REGIAO_VENDA = NULL"},
       {{"SEQUENCIAL_REGIAO_VENDA", db::Value()}},
       " Este cliente não tem uma região de venda cadastrada.\r Cadastre uma região para o cliente ou informe uma "
       "região \r na tela de seleção de pedidos.", ui::MessageKind::MessageDlg, ""},
      {"client blocked by its newest row",
       {"INSERT INTO TALVO_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, DATA, TIPO, CODIGO_CLIENTE) "
        "VALUES (1, SYSDATE - 2, 'D', 1)",
        "INSERT INTO TALVO_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, DATA, TIPO, CODIGO_CLIENTE) "
        "VALUES (2, SYSDATE - 1, 'B', 1)"},
       {},
       "Não é possível realizar esta operação com um Cliente Bloqueado!", ui::MessageKind::MessageDlg, ""},
      {"a newer unblock row lets it pass",
       {"INSERT INTO TALVO_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, DATA, TIPO, CODIGO_CLIENTE) "
        "VALUES (1, SYSDATE - 2, 'B', 1)",
        "INSERT INTO TALVO_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, DATA, TIPO, CODIGO_CLIENTE) "
        "VALUES (2, SYSDATE - 1, 'D', 1)"},
       {},
       "", ui::MessageKind::MessageDlg, ""},
      {"a blocked client paying by card passes",
       {"INSERT INTO TALVO_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, DATA, TIPO, CODIGO_CLIENTE) "
        "VALUES (1, SYSDATE, 'B', 1)"},
       {{"ID_ESPECIE_COBRANCA", db::Value(2)}, {"TIPO_ESPECIE_COBRANCA", db::Value("CT")}},
       "", ui::MessageKind::MessageDlg, ""},
      {"another open order of the client for the same day, the user says No",
       {"UPDATE TALVO_VEN.PARAMETROS SET VALIDAR_DUPLICIDADE_PEDIDO = 1",
        "UPDATE TALVO_VEN.PEDIDO SET DATA_ENTREGA = TO_DATE('20/12/2026', 'DD/MM/YYYY')",
        "INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, SITUACAO, DATA_EMISSAO, "
        "DATA_ENTREGA) VALUES (4999, 1, 1, 'A', TO_DATE('15/12/2026', 'DD/MM/YYYY'), TO_DATE('20/12/2026', 'DD/MM/YYYY'))"},
       {},
       "Esse cliente já possui pedido para a entrega no dia 20/12/2026. Este pedido foi digitado em 15/12/2026! Deseja "
       "continuar?", ui::MessageKind::MessageDlg, ""},
      {"the other order is on a load list already",
       {"UPDATE TALVO_VEN.PARAMETROS SET VALIDAR_DUPLICIDADE_PEDIDO = 1",
        "UPDATE TALVO_VEN.PEDIDO SET DATA_ENTREGA = TO_DATE('20/12/2026', 'DD/MM/YYYY')",
        "INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, SITUACAO, DATA_EMISSAO, "
        "DATA_ENTREGA, SEQUENCIAL_ROMANEIO) VALUES (4999, 1, 1, 'A', SYSDATE, TO_DATE('20/12/2026', 'DD/MM/YYYY'), 7)"},
       {},
       "", ui::MessageKind::MessageDlg, ""},
      {"SUFRAMA expired for a category that validates it",
       {"UPDATE TALVO_VEN.CATEGORIA_PEDIDO SET VALIDA_SUFRAMA = 1",
        "UPDATE TALVO_FIN.CLIENTE SET SUFRAMA = '200400401', DATA_VALIDADE_SUFRAMA = TRUNC(SYSDATE) - 1 "
        "WHERE CODIGO_CLIENTE = 1"},
       {},
       "A data de validade SUFRAMA deste cliente venceu dia " + db::DateToStr(hoje_ - 1) +
           "!\r\nAtualize o cadastro do Cliente ou escolha outra Categoria de Pedido que não valide clientes suframa.", ui::MessageKind::MessageDlg, ""},
      {"SUFRAMA valid until today passes",
       {"UPDATE TALVO_VEN.CATEGORIA_PEDIDO SET VALIDA_SUFRAMA = 1",
        "UPDATE TALVO_FIN.CLIENTE SET SUFRAMA = '200400401', DATA_VALIDADE_SUFRAMA = TRUNC(SYSDATE) "
        "WHERE CODIGO_CLIENTE = 1"},
       {},
       "", ui::MessageKind::MessageDlg, ""},
      {"an invoiced order whose invoice went out keeps its situation",
       {"UPDATE TALVO_VEN.PEDIDO SET SITUACAO = 'F'",
        "INSERT INTO TALVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO) VALUES (1, 1, 'I')",
        "INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SEQUENCIAL_PEDIDO, "
        "ID_NOTA_FISCAL) VALUES (1, 1, 1, 5001, 1)"},
       {{"SITUACAO", db::Value("A")}},
       "Alteração não permitida! O Pedido já foi faturado e a Nota Fiscal transmitida!", ui::MessageKind::MessageDlg, ""},
      {"an invoice still being typed does not stop it",
       {"UPDATE TALVO_VEN.PEDIDO SET SITUACAO = 'F'",
        "INSERT INTO TALVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO) VALUES (1, 1, 'D')",
        "INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SEQUENCIAL_PEDIDO, "
        "ID_NOTA_FISCAL) VALUES (1, 1, 1, 5001, 1)"},
       {{"SITUACAO", db::Value("A")}},
       "", ui::MessageKind::MessageDlg, ""},
      {"client of another representative", {"DELETE TALVO_FIN.CLIENTE_REPRESENTANTE WHERE CODIGO_CLIENTE = 1"}, {},
       "Esse Cliente não é deste Representante!", ui::MessageKind::MessageDlg, ""},
      {"a deleted link counts as none",
       {"UPDATE TALVO_FIN.CLIENTE_REPRESENTANTE SET DATA_EXCLUSAO = SYSDATE WHERE CODIGO_CLIENTE = 1"},
       {},
       "Esse Cliente não é deste Representante!", ui::MessageKind::MessageDlg, ""},
      {"condition without instalments: not one the client's situation may use",
       {"DELETE TALVO_VEN.PARCELA_CONDICAO"}, {}, "Esta Condição de Pagamento não é autorizada para este Cliente!", ui::MessageKind::MessageDlg, ""},
      {"condition not allowed for the client's situation", {"DELETE TALVO_FIN.CONDICAO_SITUACAO"}, {},
       "Esta Condição de Pagamento não é autorizada para este Cliente!", ui::MessageKind::MessageDlg, ""},
      {"condition allowed only in another company", {"UPDATE TALVO_FIN.CONDICAO_SITUACAO SET CODIGO_EMPRESA = 2"}, {},
       "Esta Condição de Pagamento não é autorizada para este Cliente!", ui::MessageKind::MessageDlg, ""},
      {"condition allowed in the order's company", {"UPDATE TALVO_FIN.CONDICAO_SITUACAO SET CODIGO_EMPRESA = 1"}, {},
       "", ui::MessageKind::MessageDlg, ""},
      {"a table of conditions that does not list it", {"UPDATE TALVO_VEN.TABELA_PRECO SET TIPO_PRECO = 'CA'"}, {},
       "Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !", ui::MessageKind::MessageDlg, ""},
      {"a table of conditions that lists it",
       {"UPDATE TALVO_VEN.TABELA_PRECO SET TIPO_PRECO = 'CA'",
        "INSERT INTO TALVO_VEN.TABELA_PRECO_CONDICAO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO) "
        "VALUES (1, 1)"},
       {},
       "", ui::MessageKind::MessageDlg, ""},
      {"a table priced per condition with a price for it",
       {"UPDATE TALVO_VEN.TABELA_PRECO SET TIPO_PRECO = 'CO'",
        "INSERT INTO TALVO_VEN.ITEM_PRECO (ID_ITEM_PRECO, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO) "
        "VALUES (1, 1, 1)"},
       {},
       "", ui::MessageKind::MessageDlg, ""},
      {"a table priced per condition without one", {"UPDATE TALVO_VEN.TABELA_PRECO SET TIPO_PRECO = 'CO'"}, {},
       "Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !", ui::MessageKind::MessageDlg, ""},
      {"a table without a kind of price", {"UPDATE TALVO_VEN.TABELA_PRECO SET TIPO_PRECO = NULL"}, {},
       "Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !", ui::MessageKind::MessageDlg, ""},
      {"price table blocked by its latest occurrence",
       {"INSERT INTO TALVO_VEN.OCORRENCIA_TABELA_PRECO (ID_OCORRENCIA_TABELA_PRECO, SEQUENCIAL_TABELA_PRECO, DATA, "
        "SITUACAO) VALUES (1, 1, SYSDATE - 2, 'L')",
        "INSERT INTO TALVO_VEN.OCORRENCIA_TABELA_PRECO (ID_OCORRENCIA_TABELA_PRECO, SEQUENCIAL_TABELA_PRECO, DATA, "
        "SITUACAO) VALUES (2, 1, SYSDATE - 1, 'B')"},
       {},
       "Não é possível realizar esta operação com uma Tabela Bloqueada!", ui::MessageKind::MessageDlg, ""},
      {"a newer release of the table lets it pass",
       {"INSERT INTO TALVO_VEN.OCORRENCIA_TABELA_PRECO (ID_OCORRENCIA_TABELA_PRECO, SEQUENCIAL_TABELA_PRECO, DATA, "
        "SITUACAO) VALUES (1, 1, SYSDATE - 2, 'B')",
        "INSERT INTO TALVO_VEN.OCORRENCIA_TABELA_PRECO (ID_OCORRENCIA_TABELA_PRECO, SEQUENCIAL_TABELA_PRECO, DATA, "
        "SITUACAO) VALUES (2, 1, SYSDATE - 1, 'L')"},
       {},
       "", ui::MessageKind::MessageDlg, ""},
      {"another table blocked the same day does not count",
       {"INSERT INTO TALVO_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, DESCRICAO, TIPO_PRECO) "
        "VALUES (2, 2, 'OUTRA', 'UN')",
        "INSERT INTO TALVO_VEN.OCORRENCIA_TABELA_PRECO (ID_OCORRENCIA_TABELA_PRECO, SEQUENCIAL_TABELA_PRECO, DATA, "
        "SITUACAO) VALUES (1, 2, SYSDATE, 'B')"},
       {},
       "", ui::MessageKind::MessageDlg, ""},
      {"a changed category without an ICMS rule for an item",
       {"INSERT INTO TALVO_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) VALUES ('MS', 'MATO GROSSO DO SUL', 51)",
        "INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA, "
        "CONSULTA_SIT_CLIENTE_SEFAZ) VALUES (2, 'BONIFICACAO', 1, 0)",
        "INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO_REPRESENTANTE (ID_CATEGORIA_PEDIDO_REPRESENT, CODIGO_REPRESENTANTE, "
        "SEQUENCIAL_CATEGORIA_PEDIDO) VALUES (2, 90, 2)",
        "UPDATE TALVO_VEN.PRODUTO SET SEQUENCIAL_GRUPO_ICMS = 7, DESCRICAO = 'PICANHA BOVINA RESFRIADA'",
        "INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, "
        "VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA) VALUES (1, 5001, 1, 1, 10, 'P')",
        "INSERT INTO TALVO_VEN.ITEM_GRUPO_ICMS (ID_ITEM_GRUPO_ICMS, SEQUENCIAL_GRUPO_ICMS, SEQUENCIAL_CATEGORIA_PEDIDO, "
        "CODIGO_REGIAO_UF) VALUES (1, 7, 1, 51)",
        "INSERT INTO TALVO_VEN.ITEM_GRUPO_ICMS (ID_ITEM_GRUPO_ICMS, SEQUENCIAL_GRUPO_ICMS, SEQUENCIAL_CATEGORIA_PEDIDO, "
        "CODIGO_REGIAO_UF) VALUES (2, 7, 2, 35)"},
       {{"SEQUENCIAL_CATEGORIA_PEDIDO", db::Value(2)}},
       "Operação cancelada! Os seguintes itens não possuem grupo de icms informado para a categoria 2 e destino 51\r"
       "Grupo ICMS: 7\rProdutos: \r100 PICANHA BOVINA RESFR",
       ui::MessageKind::MessageBox, ""},
      {"a rule of any region serves the new category",
       {"INSERT INTO TALVO_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) VALUES ('MS', 'MATO GROSSO DO SUL', 51)",
        "INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA, "
        "CONSULTA_SIT_CLIENTE_SEFAZ) VALUES (2, 'BONIFICACAO', 1, 0)",
        "INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO_REPRESENTANTE (ID_CATEGORIA_PEDIDO_REPRESENT, CODIGO_REPRESENTANTE, "
        "SEQUENCIAL_CATEGORIA_PEDIDO) VALUES (2, 90, 2)",
        "UPDATE TALVO_VEN.PRODUTO SET SEQUENCIAL_GRUPO_ICMS = 7",
        "INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, "
        "VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA) VALUES (1, 5001, 1, 1, 10, 'P')",
        "INSERT INTO TALVO_VEN.ITEM_GRUPO_ICMS (ID_ITEM_GRUPO_ICMS, SEQUENCIAL_GRUPO_ICMS, SEQUENCIAL_CATEGORIA_PEDIDO) "
        "VALUES (1, 7, 2)"},
       {{"SEQUENCIAL_CATEGORIA_PEDIDO", db::Value(2)}},
       "", ui::MessageKind::MessageDlg, ""},
      {"a shipped order cannot change to a category of another inbound consistency",
       {"INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA, "
        "CONSULTA_SIT_CLIENTE_SEFAZ, GERA_CONSISTENCIA_ENTRADA) VALUES (2, 'TRANSFERENCIA', 1, 0, 1)",
        "INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO_REPRESENTANTE (ID_CATEGORIA_PEDIDO_REPRESENT, CODIGO_REPRESENTANTE, "
        "SEQUENCIAL_CATEGORIA_PEDIDO) VALUES (2, 90, 2)"},
       {{"SEQUENCIAL_CATEGORIA_PEDIDO", db::Value(2)}, {"SITUACAO_PED", db::Value("Expedido")}},
       "Não é permitido alterar a Categoria Pedido 1 para categoria 2, pois divergem no parâmetro Gera Consistência "
       "Entrada.\rInforme uma categoria com o parâmetro Gera Consistência Entrada, parametrizado conforme a categoria "
       "anterior, ou caso \rseja necessário gere um novo pedido com a categoria desejada, e transfira as caixas "
       "expedidas pelo programa de \"Exportação Produtos Expedidos\".", ui::MessageKind::MessageDlg, ""},
      {"an order not yet shipped may change it",
       {"INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA, "
        "CONSULTA_SIT_CLIENTE_SEFAZ, GERA_CONSISTENCIA_ENTRADA) VALUES (2, 'TRANSFERENCIA', 1, 0, 1)",
        "INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO_REPRESENTANTE (ID_CATEGORIA_PEDIDO_REPRESENT, CODIGO_REPRESENTANTE, "
        "SEQUENCIAL_CATEGORIA_PEDIDO) VALUES (2, 90, 2)"},
       {{"SEQUENCIAL_CATEGORIA_PEDIDO", db::Value(2)}, {"SITUACAO_PED", db::Value("Pendente")}},
       "", ui::MessageKind::MessageDlg, ""},
      {"category not among the agent's", {"DELETE TALVO_VEN.CATEGORIA_PEDIDO_REPRESENTANTE"}, {},
       "Categoria de Pedido inválida para o Agente ou não permitida para a empresa do  Pedido!", ui::MessageKind::MessageDlg, ""},
      {"category not among the client's",
       {"UPDATE TALVO_VEN.PARAMETROS SET FILTRO_CATEGORIA_PEDIDO = 1"}, {},
       "Categoria de Pedido inválida para o Cliente ou não permitida para a empresa do  Pedido!", ui::MessageKind::MessageDlg, ""},
      {"either list: the client's link is enough",
       {"UPDATE TALVO_VEN.PARAMETROS SET FILTRO_CATEGORIA_PEDIDO = 2", "DELETE TALVO_VEN.CATEGORIA_PEDIDO_REPRESENTANTE",
        "INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO_CLIENTE (ID_CATEGORIA_PEDIDO_CLIENTE, CODIGO_CLIENTE, "
        "SEQUENCIAL_CATEGORIA_PEDIDO) VALUES (1, 1, 1)"},
       {},
       "", ui::MessageKind::MessageDlg, ""},
      {"in neither list",
       {"UPDATE TALVO_VEN.PARAMETROS SET FILTRO_CATEGORIA_PEDIDO = 3", "DELETE TALVO_VEN.CATEGORIA_PEDIDO_REPRESENTANTE"},
       {},
       "Categoria de Pedido inválida para o Agente/Cliente! ou não permitida para a empresa do  Pedido!", ui::MessageKind::MessageDlg, ""},
      {"a category kept to listed companies, not this one",
       {"UPDATE TALVO_VEN.CATEGORIA_PEDIDO SET PERMISSAO_EMPRESA = 1",
        "INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO_EMPRESA (SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_EMPRESA) VALUES (1, 2)"},
       {},
       "Categoria de Pedido inválida para o Agente ou não permitida para a empresa do  Pedido!", ui::MessageKind::MessageDlg, ""},
      {"a category kept to listed companies, this one among them",
       {"UPDATE TALVO_VEN.CATEGORIA_PEDIDO SET PERMISSAO_EMPRESA = 1",
        "INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO_EMPRESA (SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_EMPRESA) VALUES (1, 1)"},
       {},
       "", ui::MessageKind::MessageDlg, ""},
      {"the client's entity is not the agent's",
       {"DELETE TALVO_FIN.CLIENTE_REPRESENTANTE WHERE CODIGO_CLIENTE = 2"},
       {{"CODIGO_ENTIDADE_CLIENTE", db::Value(2)}},
       "Este Cliente não pertence ao Agente informado! ", ui::MessageKind::MessageDlg, ""},
      {"goods returned to their owner need the owner's stock room",
       {"UPDATE TALVO_VEN.CATEGORIA_PEDIDO SET RETORNO_BENEF_TERCEIRO = 1",
        "INSERT INTO TALVO_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, NOME, TIPO, ID_ENTIDADE_RELACIONADA, ATIVO) "
        "VALUES (1, 'TERCEIRO 1', 'T', 1, 0)"},
       {},
       "Não existe almoxarifado cadastrado com o tipo 'Estoque de Terceiro' para o terceiro 1 - Cliente 1", ui::MessageKind::MessageDlg, ""},
      {"the owner's stock room exists",
       {"UPDATE TALVO_VEN.CATEGORIA_PEDIDO SET RETORNO_BENEF_TERCEIRO = 1",
        "INSERT INTO TALVO_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, NOME, TIPO, ID_ENTIDADE_RELACIONADA) "
        "VALUES (1, 'TERCEIRO 1', 'T', 1)"},
       {},
       "", ui::MessageKind::MessageDlg, ""},
      {"a section that is not the client's",
       {"INSERT INTO TALVO_VEN.SECAO_COMERCIAL (ID_SECAO_COMERCIAL, DESCRICAO) VALUES (501, 'FOOD')",
        "INSERT INTO TALVO_VEN.SECAO_COMERCIAL_CLIENTE (ID_SECAO_COMERCIAL_CLIENTE, ID_SECAO_COMERCIAL, CODIGO_CLIENTE) "
        "VALUES (1, 501, 1)"},
       {{"ID_SECAO_COMERCIAL", db::Value(502)}},
       "Seção inválida para o cliente informado !", ui::MessageKind::MessageDlg, ""},
      {"one of the client's sections",
       {"INSERT INTO TALVO_VEN.SECAO_COMERCIAL (ID_SECAO_COMERCIAL, DESCRICAO) VALUES (501, 'FOOD')",
        "INSERT INTO TALVO_VEN.SECAO_COMERCIAL_CLIENTE (ID_SECAO_COMERCIAL_CLIENTE, ID_SECAO_COMERCIAL, CODIGO_CLIENTE) "
        "VALUES (1, 501, 1)"},
       {{"ID_SECAO_COMERCIAL", db::Value(501)}},
       "", ui::MessageKind::MessageDlg, ""},
      {"by region: a payment kind the region does not take",
       {"INSERT INTO TALVO_FIN.REGIAO_ESPECIE_COBRANCA (SEQUENCIAL_REGIAO_VENDA, ID_ESPECIE_COBRANCA) VALUES (1, 2)",
        "INSERT INTO TALVO_FIN.REGIAO_REPRESENTANTE (SEQUENCIAL_REGIAO_REPRESENTANT, SEQUENCIAL_REGIAO_VENDA, "
        "CODIGO_REPRESENTANTE) VALUES (1, 1, 90)",
        "INSERT INTO TALVO_FIN.REGIAO_USUARIO (SEQUENCIAL_REGIAO_VENDA, USUARIO) VALUES (1, USER)"},
       {},
       "Espécie de Cobrança não permitida para esta Região de Venda! ",
       ui::MessageKind::MessageDlg,
       "R"},
      {"by region: the region takes it, the agent serves it, the user has it",
       {"INSERT INTO TALVO_FIN.REGIAO_ESPECIE_COBRANCA (SEQUENCIAL_REGIAO_VENDA, ID_ESPECIE_COBRANCA) VALUES (1, 1)",
        "INSERT INTO TALVO_FIN.REGIAO_REPRESENTANTE (SEQUENCIAL_REGIAO_REPRESENTANT, SEQUENCIAL_REGIAO_VENDA, "
        "CODIGO_REPRESENTANTE) VALUES (1, 1, 90)",
        "INSERT INTO TALVO_FIN.REGIAO_USUARIO (SEQUENCIAL_REGIAO_VENDA, USUARIO) VALUES (1, USER)"},
       {},
       "",
       ui::MessageKind::MessageDlg,
       "R"},
      {"by region: an agent who does not serve it",
       {"INSERT INTO TALVO_FIN.REGIAO_USUARIO (SEQUENCIAL_REGIAO_VENDA, USUARIO) VALUES (1, USER)"},
       {},
       "Este agente não é permitido para a região do cliente!",
       ui::MessageKind::MessageDlg,
       "R"},
      {"by region: not one of the user's regions",
       {"INSERT INTO TALVO_FIN.REGIAO_REPRESENTANTE (SEQUENCIAL_REGIAO_REPRESENTANT, SEQUENCIAL_REGIAO_VENDA, "
        "CODIGO_REPRESENTANTE) VALUES (1, 1, 90)"},
       {},
       "Região de Venda não permitida para o usuário!\rUsuário sem permissão de visualizar todas as regiões de venda",
       ui::MessageKind::MessageDlg,
       "R"},
      {"by region: a user who sees every region",
       {"INSERT INTO TALVO_FIN.REGIAO_REPRESENTANTE (SEQUENCIAL_REGIAO_REPRESENTANT, SEQUENCIAL_REGIAO_VENDA, "
        "CODIGO_REPRESENTANTE) VALUES (1, 1, 90)",
        "UPDATE TALVO_RH.FUNCIONARIO SET VISUALIZAR_REGIOES = 1 WHERE ID_FUNCIONARIO = 1"},
       {},
       "",
       ui::MessageKind::MessageDlg,
       "R"},
      {"by region, a user of his own regions: the agent must serve it too",
       {"UPDATE TALVO_RH.FUNCIONARIO SET VISUALIZAR_PEDIDOS = 0 WHERE ID_FUNCIONARIO = 1",
        "INSERT INTO TALVO_FIN.REGIAO_USUARIO (SEQUENCIAL_REGIAO_VENDA, USUARIO) VALUES (1, USER)"},
       {},
       "Este não é um agente válido ou \rRegião de Venda não permitida para o usuário! ",
       ui::MessageKind::MessageDlg,
       "R"},
      {"by sales team: the agent is not a member",
       {"INSERT INTO TALVO_VEN.EQUIPE_VENDA (ID_EQUIPE_VENDA, CODIGO_EQUIPE_VENDA, DESCRICAO) VALUES (1, 5, 'EQUIPE')",
        "INSERT INTO TALVO_VEN.EQUIPE_VENDA_USUARIO (ID_EQUIPE_VENDA, USERNAME) VALUES (1, USER)"},
       {{"CODIGO_EQUIPE_VENDA", db::Value("5")}},
       "Este representante não existe ou não está relacionado\rcom a Equipe de Venda informada !",
       ui::MessageKind::MessageDlg,
       "E"},
      {"by sales team: a member",
       {"INSERT INTO TALVO_VEN.EQUIPE_VENDA (ID_EQUIPE_VENDA, CODIGO_EQUIPE_VENDA, DESCRICAO) VALUES (1, 5, 'EQUIPE')",
        "INSERT INTO TALVO_VEN.EQUIPE_VENDA_USUARIO (ID_EQUIPE_VENDA, USERNAME) VALUES (1, USER)",
        "INSERT INTO TALVO_VEN.EQUIPE_VENDA_MEMBRO (ID_EQUIPE_VENDA, CODIGO_REPRESENTANTE) VALUES (1, 90)"},
       {{"CODIGO_EQUIPE_VENDA", db::Value("5")}},
       "",
       ui::MessageKind::MessageDlg,
       "E"},
      {"payment kind not the representative's", {"DELETE TALVO_FIN.ESPECIE_COBRANCA_REPRES WHERE ID_ESPECIE_COBRANCA = 1"},
       {},
       "Essa Espécie Cobrança não é desse Representante ou não permitida para a Condição de Pagamento!", ui::MessageKind::MessageDlg, ""},
      {"payment kind retired", {"UPDATE TALVO_FIN.ESPECIE_COBRANCA SET DATA_BAIXA = SYSDATE WHERE ID_ESPECIE_COBRANCA = 1"},
       {},
       "Essa Espécie Cobrança não é desse Representante ou não permitida para a Condição de Pagamento!", ui::MessageKind::MessageDlg, ""},
      {"export layout 3 needs the delivery date",
       {"UPDATE TALVO_VEN.PARAMETROS SET LAYOUT_EXPORTACAO_DADOS = 3"}, {}, "É necessário informar a data de entrega!", ui::MessageKind::MessageDlg, ""},
      {"export layout 4 does not", {"UPDATE TALVO_VEN.PARAMETROS SET LAYOUT_EXPORTACAO_DADOS = 4"}, {}, "", ui::MessageKind::MessageDlg, ""},
      {"inactive client", {"UPDATE TALVO_VEN.ENTIDADE SET ATIVA = 0 WHERE ID_ENTIDADE = 1"}, {},
       "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ", ui::MessageKind::MessageDlg, ""},
      {"inactive agent", {"UPDATE TALVO_VEN.ENTIDADE SET ATIVA = 0 WHERE ID_ENTIDADE = 90"}, {},
       "Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ", ui::MessageKind::MessageDlg, ""},
      {"freight charged with modality 9", {}, {{"CODIGO_MODALIDADE_FRETE", db::Value(9)}, {"COBRAR_FRETE_VENDA", db::Value(1)}},
       "Atenção! Só é permitido cobrar frete do cliente caso a modalidade for ZERO ou TRÊS! ", ui::MessageKind::MessageDlg, ""},
      {"freight charged with modality 3 passes", {}, {{"CODIGO_MODALIDADE_FRETE", db::Value(3)}, {"COBRAR_FRETE_VENDA", db::Value(1)}},
       "", ui::MessageKind::MessageDlg, ""},
      {"the first failing check wins: blocked before the freight",
       {"INSERT INTO TALVO_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, DATA, TIPO, CODIGO_CLIENTE) "
        "VALUES (1, SYSDATE, 'B', 1)"},
       {{"CODIGO_MODALIDADE_FRETE", db::Value(9)}, {"COBRAR_FRETE_VENDA", db::Value(1)}},
       "Não é possível realizar esta operação com um Cliente Bloqueado!", ui::MessageKind::MessageDlg, ""},
  };
  // The order is stored and the list opened once, before the first transaction, so the rollback at
  // the end of each case takes away the case's changes and leaves order 5001 in place for the next
  // one.
  Pedido(5001);
  Lista();
  for (const Caso& c : casos) {
    // Each case runs in a transaction of its own, rolled back afterwards.
    module_.Database1.StartTransaction();
    // Runs inside the transaction opened just above; a statement moved ahead of StartTransaction
    // would survive the rollback and change the outcome of later rows.
    for (const std::string& s : c.ajuste) Sql(s);
    // Set on the list by hand instead of through PARAMETROS, for each case, so a region or sales
    // team filter from one row does not carry over to the next, which usually expects none.
    f->vFiltro_digitacao_pedido = c.filtro;
    // Has to follow the case's statements: some rows change VISUALIZAR_REGIOES or
    // VISUALIZAR_PEDIDOS of the employee, and the user's rights must be read with those values
    // before the record is posted.
    f->BuscaPermissaoUsuario();
    // The order is read again after the statements, since several rows alter its own columns
    // (SITUACAO, DATA_ENTREGA). A record fetched earlier would post with the old values.
    Localiza(5001);
    f->MainTable.Edit();
    // A marker typed in every case. It makes sure the record has a change to write, and the query
    // after the save looks for exactly this text to learn whether the write reached the table.
    f->MainTable.FieldByName("PEDIDO_CLIENTE").SetAsString("OC-77");
    for (const auto& [campo, valor] : c.campos) f->MainTable.FieldByName(campo).SetValue(valor);
    // Queued before the post, because the message comes up in the middle of it. Rows that pass
    // queue nothing, and VerifyDone after the save makes sure that a queued message was really
    // shown.
    if (!c.mensagem.empty()) messages->Expect(Mensagem(c.tipo, c.mensagem));
    bool gravou = false;
    try {
      // Three stages in a fixed order: Post runs the checks and keeps the change in the cache,
      // ApplyUpdates sends the cache to the database, CommitUpdates empties it. A refusal at any
      // stage skips the rest, so the flag below is set only after all three went through.
      f->MainTable.Post();
      f->MainTable.ApplyUpdates();
      f->MainTable.CommitUpdates();
      gravou = true;
    } catch (const ui::EAbort&) {
      // EAbort is the quiet end of a refusal whose message was already shown. Another kind of
      // exception is not caught here and fails the test. Cancel takes the record out of edit mode,
      // which the next Localiza and Edit need.
      f->MainTable.Cancel();
    }
    messages->VerifyDone();
    // The empty message is the single source for the expected result, so a row cannot claim a
    // message and a successful save together.
    EXPECT_EQ(gravou, c.mensagem.empty()) << c.nome;
    // Looks past the screen into the table. NVL gives "-" for an empty column, so a refused row
    // must read "-" and a saved one "OC-77"; a message that appeared while the row was written
    // anyway would show up here.
    EXPECT_EQ(session_->QueryValue("SELECT NVL(PEDIDO_CLIENTE, '-') FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 5001")
                  .AsString(),
              gravou ? "OC-77" : "-")
        << c.nome;
    // Takes back both the case's statements and the header that a passing row stored, so
    // PEDIDO_CLIENTE is empty again when the next row starts.
    module_.Database1.Rollback();
  }
}

// The checks that read the detail's own controls: the price table chosen by
// hand, the delivery place and the order's grouping into a distribution.
TEST_F(DigitacaoPedidoDetalhe, HeaderChecksThatReadTheDetailsControls) {
  // These rows need a living detail form, because the rule under test reads its controls. Each one
  // sets the database, then the controls, and then saves through the list's record as the previous
  // test does.
  struct Caso {
    const char* nome;
    std::vector<std::string> ajuste;
    // Runs on a freshly made detail, before the header is edited. Most rows only switch
    // B_TabelaPreco: enabled stands for a table picked by hand, which is checked against the
    // agent's and the client's tables, and disabled for one that came with the client, which is
    // not.
    std::function<void(TF_DigitacaoPedidoDetalhe&)> tela;
    std::string mensagem;
    std::string local;  // the delivery place stored ("-" for none)
  } casos[] = {
      {"a table chosen by hand that is neither the agent's nor the client's",
       {"DELETE TALVO_VEN.TABELA_PRECO_REPRESENTANTE"},
       [](TF_DigitacaoPedidoDetalhe& d) { d.B_TabelaPreco->SetEnabled(true); },
       "Essa Tabela de Preço não pertence a este Representante!", ""},
      {"a table given by the client's list is not checked", {},
       [](TF_DigitacaoPedidoDetalhe& d) { d.B_TabelaPreco->SetEnabled(false); }, "", "-"},
      {"the agent's table", {},
       [](TF_DigitacaoPedidoDetalhe& d) { d.B_TabelaPreco->SetEnabled(true); }, "", "-"},
      {"the client's table",
       {"DELETE TALVO_VEN.TABELA_PRECO_REPRESENTANTE", "INSERT INTO TALVO_FIN.CLIENTE_TABELA_PRECO (ID_CLIENTE_TABELA_PRECO, CODIGO_CLIENTE, SEQUENCIAL_TABELA_PRECO) "
        "VALUES (1, 1, 1)"},
       [](TF_DigitacaoPedidoDetalhe& d) { d.B_TabelaPreco->SetEnabled(true); }, "", "-"},
      {"another delivery place chosen",
       {},
       [](TF_DigitacaoPedidoDetalhe& d) {
         // Keeps the price table rule out of this row, so that only the delivery place can
         // influence its result.
         d.B_TabelaPreco->SetEnabled(false);
         d.DBLookupComboBox2->SetList({{"7", "CD - Rua A"}, {"8", "LJ - Rua B"}});
         // Index 1 is the second entry, key "8". The header is later given place 99, yet 8 is what
         // must be stored: the place comes from the control at save time, not from the value lying
         // in the field.
         d.DBLookupComboBox2->SetItemIndex(1);
       },
       "", "8"},
      {"a grouped platform order",
       {"UPDATE TALVO.CONFIG_TALVO SET UTILIZA_PEDIDO_PLATAFORMA = '1'",
        "UPDATE TALVO_VEN.PEDIDO SET PEDIDO_PLATAFORMA = 1 WHERE SEQUENCIAL_PEDIDO = 5001",
        "INSERT INTO TALVO_VEN.DISTRIBUICAO_PEDIDO (ID_DISTRIBUICAO_PEDIDO, SEQUENCIAL_PEDIDO) VALUES (1, 6001)",
        "INSERT INTO TALVO_VEN.ITEM_DISTRIBUICAO_PEDIDO (ID_ITEM_DISTRIBUICAO_PEDIDO, SEQUENCIAL_PEDIDO, "
        "ID_DISTRIBUICAO_PEDIDO) VALUES (1, 5001, 1)"},
       [](TF_DigitacaoPedidoDetalhe& d) { d.B_TabelaPreco->SetEnabled(false); },
       "Alteração não permitida! O Pedido já foi agrupado pelo programa de Agrupamento de Pedidos!", ""},
      {"a grouped platform order saved by an item change",
       {"UPDATE TALVO.CONFIG_TALVO SET UTILIZA_PEDIDO_PLATAFORMA = '1'",
        "UPDATE TALVO_VEN.PEDIDO SET PEDIDO_PLATAFORMA = 1 WHERE SEQUENCIAL_PEDIDO = 5001",
        "INSERT INTO TALVO_VEN.DISTRIBUICAO_PEDIDO (ID_DISTRIBUICAO_PEDIDO, SEQUENCIAL_PEDIDO) VALUES (1, 6001)",
        "INSERT INTO TALVO_VEN.ITEM_DISTRIBUICAO_PEDIDO (ID_ITEM_DISTRIBUICAO_PEDIDO, SEQUENCIAL_PEDIDO, "
        "ID_DISTRIBUICAO_PEDIDO) VALUES (1, 5001, 1)"},
       [](TF_DigitacaoPedidoDetalhe& d) {
         d.B_TabelaPreco->SetEnabled(false);
         // The statements are those of the row before, which is refused; only this flag differs.
         // With it set, the header may be saved along with an item change although the order was
         // grouped.
         d.modifica_item = true;
       },
       "", "-"},
      {"a platform order whose distribution was invoiced and cancelled",
       {"UPDATE TALVO.CONFIG_TALVO SET UTILIZA_PEDIDO_PLATAFORMA = '1'",
        "UPDATE TALVO_VEN.PEDIDO SET PEDIDO_PLATAFORMA = 1 WHERE SEQUENCIAL_PEDIDO = 5001",
        "INSERT INTO TALVO_VEN.DISTRIBUICAO_PEDIDO (ID_DISTRIBUICAO_PEDIDO, SEQUENCIAL_PEDIDO) VALUES (1, 6001)",
        "INSERT INTO TALVO_VEN.ITEM_DISTRIBUICAO_PEDIDO (ID_ITEM_DISTRIBUICAO_PEDIDO, SEQUENCIAL_PEDIDO, "
        "ID_DISTRIBUICAO_PEDIDO) VALUES (1, 5001, 1)",
        "INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SEQUENCIAL_PEDIDO, "
        "SITUACAO) VALUES (1, 1, 1, 6001, 'C')"},
       [](TF_DigitacaoPedidoDetalhe& d) { d.B_TabelaPreco->SetEnabled(false); }, "", "-"},
      {"platform orders not in use",
       {"UPDATE TALVO_VEN.PEDIDO SET PEDIDO_PLATAFORMA = 1 WHERE SEQUENCIAL_PEDIDO = 5001",
        "INSERT INTO TALVO_VEN.DISTRIBUICAO_PEDIDO (ID_DISTRIBUICAO_PEDIDO, SEQUENCIAL_PEDIDO) VALUES (1, 6001)",
        "INSERT INTO TALVO_VEN.ITEM_DISTRIBUICAO_PEDIDO (ID_ITEM_DISTRIBUICAO_PEDIDO, SEQUENCIAL_PEDIDO, "
        "ID_DISTRIBUICAO_PEDIDO) VALUES (1, 5001, 1)"},
       [](TF_DigitacaoPedidoDetalhe& d) { d.B_TabelaPreco->SetEnabled(false); }, "", "-"},
  };
  // Created once outside the transactions, like the list; the detail, in contrast, is built anew
  // for each row further down.
  Pedido(5001);
  Lista();
  for (const Caso& c : casos) {
    module_.Database1.StartTransaction();
    for (const std::string& s : c.ajuste) Sql(s);
    Localiza(5001);
    // Built after the statements and after the order was located, so that its controls start from
    // the case's data.
    TF_DigitacaoPedidoDetalhe& d = *Detalhe();
    c.tela(d);
    f->MainTable.Edit();
    // A key that belongs to no place of the rows. What ends up stored shows that the save replaces
    // it: "8" where another place was chosen in the combo box, empty where none was.
    f->MainTable.FieldByName("SEQUENCIAL_LOCAL_ENTREGA").SetAsInteger(99);
    // All refusals of this table arrive as MessageDlg, so the kind is written here once instead of
    // in each row.
    if (!c.mensagem.empty()) messages->Expect(Mensagem(ui::MessageKind::MessageDlg, c.mensagem));
    bool gravou = false;
    try {
      f->MainTable.Post();
      f->MainTable.ApplyUpdates();
      f->MainTable.CommitUpdates();
      gravou = true;
    } catch (const ui::EAbort&) {
      f->MainTable.Cancel();
    }
    messages->VerifyDone();
    EXPECT_EQ(gravou, c.mensagem.empty()) << c.nome;
    // The place is compared only after a successful save; refused rows carry an empty string in
    // local, which is not meant as an expected value.
    if (gravou) {
      EXPECT_EQ(session_
                    ->QueryValue("SELECT NVL(TO_CHAR(SEQUENCIAL_LOCAL_ENTREGA), '-') FROM TALVO_VEN.PEDIDO "
                                 "WHERE SEQUENCIAL_PEDIDO = 5001")
                    .AsString(),
                c.local)
          << c.nome;
    }
    // The detail goes before the rollback, and both pointers to it are cleared, so the next row
    // builds its own form and no header check reaches for controls of a freed one.
    ui::Free(d_);
    d_ = nullptr;
    F_DigitacaoPedidoDetalhe = nullptr;
    module_.Database1.Rollback();
  }
}

// Three posts of different depth on the same order: a selection mark that must leave everything
// alone, then a real post that derives the freight type, resolves the price table and clears the
// distribution rows. The header itself is not written to the table at the end.
TEST_F(DigitacaoPedidoDetalhe, DerivedHeaderFieldsMarkOnlyPostsAndTheDistributionSwitch) {
  Pedido(5001);
  Item(1, 5001, 2, 10);
  Item(2, 5001, 1, 5);
  // The switch starts on, because the rows are dropped on its change to off and not merely because
  // it is off.
  Sql("UPDATE TALVO_VEN.PEDIDO SET DISTRIBUICAO_REDE = 1 WHERE SEQUENCIAL_PEDIDO = 5001");
  Sql("INSERT INTO TALVO_VEN.PEDIDO_DISTRIBUICAO_REDE (ID_PEDIDO_DISTRIBUICAO_REDE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, CODIGO_CLIENTE_1, "
      "QUANTIDADE_1) VALUES (TALVO_VEN.SQ_PEDIDO_DISTRIBUICAO_REDE.NEXTVAL, 1, 5001, 2, 1)");
  // Second distribution row of the same order, without stores. Together with the row of item 1 it
  // shows that the deletion works by order and not by item.
  Sql("INSERT INTO TALVO_VEN.PEDIDO_DISTRIBUICAO_REDE (ID_PEDIDO_DISTRIBUICAO_REDE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO) VALUES (TALVO_VEN.SQ_PEDIDO_DISTRIBUICAO_REDE.NEXTVAL, 2, 5001)");
  // Belongs to order 5002 and must survive: three rows exist before the post and one after it.
  Sql("INSERT INTO TALVO_VEN.PEDIDO_DISTRIBUICAO_REDE (ID_PEDIDO_DISTRIBUICAO_REDE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO) VALUES (TALVO_VEN.SQ_PEDIDO_DISTRIBUICAO_REDE.NEXTVAL, 9, 5002)");
  // Price tables kept per company: table number 1 of company 2 and of company 1.
  Sql("UPDATE TALVO_VEN.PARAMETROS SET TABELA_PRECO_DESCENTRALIZADA = 1");
  // Table number 1 now exists twice, key 1 for company 2 and key 3 for company 1. A lookup by
  // number alone could pick either, so the company has to decide.
  Sql("UPDATE TALVO_VEN.TABELA_PRECO SET CODIGO_EMPRESA = 2 WHERE SEQUENCIAL_TABELA_PRECO = 1");
  Sql("INSERT INTO TALVO_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, DESCRICAO, TIPO_PRECO, "
      "CODIGO_EMPRESA) VALUES (3, 1, 'PADRAO EMPRESA 1', 'UN', 1)");
  Lista();
  Localiza(5001);

  // A mark is stored on screen only: no check, no derived field, nothing written.
  Sql("DELETE TALVO_FIN.CLIENTE_REPRESENTANTE");
  // The links between clients and representatives were just deleted, so a full header check would
  // refuse this record. The post going through without a message is what shows that the checks
  // were skipped.
  f->MainTable.Edit();
  // Announces that the next post is a selection mark. The test does not reset it before the real
  // post below, which nevertheless derives its fields.
  f->vSelecao = true;
  f->MainTable.FieldByName("SELECIONA").SetAsInteger(1);
  // A change that would turn the freight type into "F" on a real post, as the second half shows.
  // Here the type has to stay empty.
  f->MainTable.FieldByName("CODIGO_MODALIDADE_FRETE").SetAsInteger(1);
  f->MainTable.Post();
  EXPECT_TRUE(f->MainTable.FieldByName("TIPO_FRETE").IsNull()) << "no derived field";
  EXPECT_FALSE(f->MainTable.UpdatesPending()) << "nothing left for the next save to write";
  // The link is put back because the next post runs the full checks, where a client without his
  // representative is refused.
  Sql("INSERT INTO TALVO_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, CODIGO_REPRESENTANTE) VALUES (1, 90)");

  // A real post: freight type from the modality; switching the distribution off drops the order's rows.
  Localiza(5001);
  f->MainTable.Edit();
  f->MainTable.FieldByName("CODIGO_MODALIDADE_FRETE").SetAsInteger(1);
  // Going from 1 to 0 is the change that drops the order's distribution rows; this happens while
  // posting, before any update is applied.
  f->MainTable.FieldByName("DISTRIBUICAO_REDE").SetAsInteger(0);
  // No table has key 77. The number on the header is still 1, and the list's company is 1, so the
  // post replaces the typed key with 3.
  f->MainTable.FieldByName("SEQUENCIAL_TABELA_PRECO").SetAsInteger(77);
  f->MainTable.Post();
  // Modality 1 gives "F". New orders start with "C" in the defaults test, so the value here must
  // come from the modality.
  EXPECT_EQ(f->MainTable.FieldByName("TIPO_FRETE").AsString(), "F");
  EXPECT_EQ(f->MainTable.FieldByName("SEQUENCIAL_TABELA_PRECO").AsInteger(), 3)
      << "the key from the table's number, the list's company's own";
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.PEDIDO_DISTRIBUICAO_REDE"), 1) << "the other order's row stays";
  // Discards the posted header from the cache. The assertions above looked at the record and at
  // the distribution rows, so nothing of the header needs to reach the table.
  f->MainTable.CancelUpdates();
}

// One agreement is added at a time and the same question asked after each: which row wins now. The
// rows build on each other, so the order of the inserts is part of the test.
TEST_F(DigitacaoPedidoDetalhe, CommercialAgreementPrefersTheClientsOwnRowsThenEmptyKeysFirst) {
  // Makes client 1 a branch of the head office with this registration number, which is client 2 in
  // these data. Without it the network row further down could not reach client 1.
  Sql("UPDATE TALVO_FIN.CLIENTE SET CGC_MATRIZ = '99888777000100' WHERE CODIGO_CLIENTE = 1");
  Pedido(5001);
  Lista();
  // Forces a fresh reading of the agreement through a real post and reports it as "discount/added
  // discount". The updates are cancelled before it returns, so every call starts from the stored
  // order with its original kind; otherwise the second call would no longer be a change of kind.
  auto acordo = [&] {
    Localiza(5001);
    f->MainTable.Edit();
    // A change of payment kind: the agreement is read again (its rows name no kind).
    f->MainTable.FieldByName("ID_ESPECIE_COBRANCA").SetAsInteger(2);
    f->MainTable.Post();
    // Text with a decimal comma, so 1.5 reads "1,5"; two empty fields leave only the slash.
    const std::string r = f->MainTable.FieldByName("CONDICAO_DESCONTO_VALOR").AsString() + "/" +
                          f->MainTable.FieldByName("CONDICAO_DESCONTO_ACRESCER").AsString();
    f->MainTable.CancelUpdates();
    return r;
  };
  EXPECT_EQ(acordo(), "/") << "no agreement clears both";
  // The head office's row offered to its network.
  Sql("INSERT INTO TALVO_VEN.CONDICAO_DESCONTO (ID_CONDICAO_DESCONTO, CODIGO_CLIENTE, INCLUIR_REDE, "
      "DESCONTO_FINANCEIRO, DESCONTO_FINANCEIRO_ACRESCIDO) VALUES (1, 2, 1, 3, 1)");
  // Row 1 belongs to client 2 but is offered to its network: financial discount 3, added discount
  // 1. It counts as long as client 1 has no row of its own.
  EXPECT_EQ(acordo(), "3/1");
  // The client's own rows win; among them the empty company comes first (descending, empty first).
  Sql("INSERT INTO TALVO_VEN.CONDICAO_DESCONTO (ID_CONDICAO_DESCONTO, CODIGO_EMPRESA, CODIGO_CLIENTE, "
      "DESCONTO_INSTRUCAO, DESCONTO_INSTRUCAO_ACRESCIDO) VALUES (2, 1, 1, 1.5, 0)");
  // Row 2 is the client's own and pushes the network row aside entirely: its discount on the
  // instruction, 1.5, is used and nothing is mixed in from row 1.
  EXPECT_EQ(acordo(), "1,5/0");
  // The financial discount is 0 here and the instruction discount 2. The expected "2/0" shows that
  // a zero financial discount gives way to the other one, and that the added discount left empty
  // reads as 0.
  Sql("INSERT INTO TALVO_VEN.CONDICAO_DESCONTO (ID_CONDICAO_DESCONTO, CODIGO_CLIENTE, DESCONTO_FINANCEIRO, "
      "DESCONTO_INSTRUCAO) VALUES (3, 1, 0, 2)");
  EXPECT_EQ(acordo(), "2/0");
  // Another company's row never applies.
  Sql("UPDATE TALVO_VEN.CONDICAO_DESCONTO SET CODIGO_EMPRESA = 2 WHERE ID_CONDICAO_DESCONTO = 3");
  // With row 3 moved to company 2, the choice falls back to row 2 of company 1, and the result is
  // the earlier "1,5/0" again.
  EXPECT_EQ(acordo(), "1,5/0");
}

// --- defaults and the delivery limit ----------------------------------------------------------

TEST_F(DigitacaoPedidoDetalhe, NewOrderDefaultsSequenceEmissionDateAndOccurrenceRow) {
  // Each case inserts a new order, inspects the defaults and cancels it, so the table of orders is
  // not touched. What does remain is the occurrence row, which is written at the moment of the
  // insert.
  Lista();
  f->B_Localiza->Click();
  // The dates are offsets from today, which keeps the rows valid on any day the test runs.
  struct Caso {
    const char* nome;
    const char* sequencia;  // the company's SQ_PEDIDO
    double inicio;          // the list's first period date, days from today
    double emissao;
  } casos[] = {
      {"no company sequence: the standard one, dated today", nullptr, -3, 0},
      {"the company's own sequence", "TALVO_VEN.SQ_PEDIDO_EMPRESA", 0, 0},
      {"a period starting tomorrow dates the order tomorrow", nullptr, 1, 1},
  };
  // Starts far from the standard sequence, at 800, so a number drawn from the wrong one cannot
  // match by chance.
  Sql("CREATE SEQUENCE TALVO_VEN.SQ_PEDIDO_EMPRESA START WITH 800");
  for (const Caso& c : casos) {
    // A null name stands for a company without a sequence of its own, for which the standard one
    // must be used.
    session_->ExecuteWith("UPDATE TALVO_VEN.PARAMETROS SET SQ_PEDIDO = :s", {{"s", c.sequencia ? db::Value(c.sequencia) : db::Value()}});
    // Reading NEXTVAL uses up one number, so the insert that follows must get the one after it.
    // With a sequence starting at 800 the query draws 800, adds 1, and the order has to carry 801.
    // No other draw may happen in between.
    const double esperado = c.sequencia ? session_->QueryValue("SELECT TALVO_VEN.SQ_PEDIDO_EMPRESA.NEXTVAL + 1 FROM DUAL").AsFloat()
                                        : session_->QueryValue("SELECT TALVO_VEN.SQ_PEDIDO.NEXTVAL + 1 FROM DUAL").AsFloat();
    // The emission date is the later of today and the start of the list's period: three days ago
    // gives today, tomorrow gives tomorrow.
    f->Data->SetDate(hoje_ + c.inicio);
    // The defaults are set by the insert itself, before anything is typed; no post takes place in
    // this test.
    f->MainTable.Insert();
    auto campo = [&](const char* n) { return f->MainTable.FieldByName(n).AsString(); };
    EXPECT_EQ(f->MainTable.FieldByName("SEQUENCIAL_PEDIDO").AsFloat(), esperado) << c.nome;
    EXPECT_EQ(campo("NUMERO_PEDIDO"), campo("SEQUENCIAL_PEDIDO")) << c.nome;
    EXPECT_EQ(f->MainTable.FieldByName("DATA_EMISSAO").AsFloat(), hoje_ + c.emissao) << c.nome;
    // Seven fields read as one string: situation "A", market "I", freight "C", closed "0", state
    // "Incompleto", and both percentages "0". An empty field would shorten the string and show up
    // in the comparison.
    EXPECT_EQ(campo("SITUACAO") + campo("MERCADO") + campo("TIPO_FRETE") + campo("FECHADO") + campo("SITUACAO_PED") +
                  campo("PERCENTUAL_FATURAMENTO") + campo("PERCENTUAL_RECEBIMENTO"),
              "AIC0Incompleto00")
        << c.nome;
    EXPECT_EQ(campo("USUARIO_DIGITACAO"), usuario_);
    // The occurrence is already in the table although the order is not posted. It carries status 0
    // and the database user, and exactly one may exist for the number.
    EXPECT_EQ(session_->QueryValue("SELECT COUNT(*) FROM TALVO_VEN.OCORRENCIA_PEDIDO WHERE SEQUENCIAL_PEDIDO = " +
                                   campo("SEQUENCIAL_PEDIDO") + " AND STATUS_PEDIDO = 0 AND USUARIO_ULT_ALT_PEDIDO = USER")
                  .AsInteger(),
              1)
        << "written at once: " << c.nome;
    f->MainTable.Cancel();
  }
  // With this switch at 0 the insert must not write an occurrence; the count taken before and
  // after stays the same.
  f->v_controla_numeracao_pedido = 0;
  const double antes = Conta("SELECT COUNT(*) FROM TALVO_VEN.OCORRENCIA_PEDIDO");
  f->MainTable.Insert();
  f->MainTable.Cancel();
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.OCORRENCIA_PEDIDO"), antes) << "numbering not controlled";
  Sql("UPDATE TALVO_VEN.PARAMETROS SET SQ_PEDIDO = 'TALVO_VEN.SQ_NAO_EXISTE'");
  // A configured sequence that does not exist has to stop the insert with an error. Falling back
  // to the standard sequence would number the order from the wrong series without anyone noticing.
  EXPECT_THROW(f->MainTable.Insert(), std::runtime_error);
}

// The limit is computed from an emission date and two company settings. Business days are worked
// out by a database routine, replaced here by one with a plain weekend rule that also records what
// it was asked.
TEST_F(DigitacaoPedidoDetalhe, DeliveryLimitInCalendarOrBusinessDays) {
  Lista();
  // 10/12/2026 is a Thursday.
  const double dia10 = 46366;
  // Dates handed to the routine, in order. They are compared too, because the same limit could be
  // reached by asking about the wrong days.
  std::vector<double> perguntas;
  RotinaFalsa prorrogado("TALVO_FIN.PKG_FINANCEIRO.VENCIMENTO_PRORROGADO",
                         [&](db::Connection&, std::vector<db::Value>& a) {
                           // The second argument is the date in question; it is recorded before
                           // any rounding, so a leftover time of day would spoil the comparison.
                           perguntas.push_back(a[1].AsFloat());
                           // the weekend moves to Monday
                           const double dia = std::floor(a[1].AsFloat());
                           // Day numbers divisible by 7 fall on a Saturday. For 46366 the
                           // remainder is 5, a Thursday, which agrees with the date above.
                           const int semana = static_cast<int>(static_cast<int64_t>(dia) % 7);  // 0 Saturday
                           // Saturday moves two days and Sunday one, both to Monday; a weekday is
                           // returned unchanged. Day 46368 has remainder 0 and becomes 46370.
                           return db::Value(semana == 0 ? dia + 2 : semana == 1 ? dia + 1 : dia);
                         });
  // The business day row in numbers: from Thursday the 10th the routine is asked about Friday the
  // 11th and returns it, then about Saturday the 12th and returns Monday the 14th. Two steps, two
  // questions, limit dia10 + 4. The calendar rows ask nothing.
  struct Caso {
    const char* nome;
    const char* dias;
    const char* tipo;
    double limite;
    std::vector<double> perguntas;
  } casos[] = {
      {"3 calendar days", "3", "C", dia10 + 3, {}},
      {"an empty type counts as calendar days", "3", nullptr, dia10 + 3, {}},
      {"2 business days: asked twice, the day after each answer", "2", "U", dia10 + 4, {dia10 + 1, dia10 + 2}},
      {"no parameter: the emission day itself", nullptr, "U", dia10, {}},
  };
  for (const Caso& c : casos) {
    // The list outlives a single case, so questions of the previous row must not count for this
    // one.
    perguntas.clear();
    // Both settings are bound as text or null. A null number of days means no extension at all,
    // while a null type falls back to calendar days.
    session_->ExecuteWith("UPDATE TALVO_VEN.PARAMETROS SET DIAS_MAXIMO_ENTREGA = :d, TIPO_DIAS_MAXIMO_ENTREGA = :t",
                          {{"d", c.dias ? db::Value(c.dias) : db::Value()}, {"t", c.tipo ? db::Value(c.tipo) : db::Value()}});
    // The emission carries a time of day, 0.6 of a day, which must not enter the limit: the
    // results are whole days.
    EXPECT_EQ(f->LimiteEntrega(1, dia10 + 0.6), c.limite) << c.nome;
    EXPECT_EQ(perguntas, c.perguntas) << c.nome;
  }
}

// Walks over both edges of the permitted span by saving from the detail: today and today plus 3
// are stored, today plus 4 and yesterday are refused with the same message.
TEST_F(DigitacaoPedidoDetalhe, DeliveryDateOutsideTheLimitFailsTheSave) {
  Sql("UPDATE TALVO_VEN.PARAMETROS SET DIAS_MAXIMO_ENTREGA = 3, TIPO_DIAS_MAXIMO_ENTREGA = 'C'");
  Pedido(5001);
  Lista();
  Localiza(5001);
  Detalhe();
  d_->CheckBox1->SetChecked(true);
  // Days from today. Yesterday is refused as well, although the message speaks only of exceeding
  // the limit.
  struct Caso {
    double entrega;
    bool aceita;
  } casos[] = {{0, true}, {3, true}, {4, false}, {-1, false}};
  for (const Caso& c : casos) {
    f->MainTable.Edit();
    // Typed into the record only; the judgement comes when the detail saves.
    f->MainTable.FieldByName("DATA_ENTREGA").SetAsDateTime(hoje_ + c.entrega);
    if (!c.aceita)
      messages->Expect({ui::MessageKind::MessageDlg,
                        "Data de Entrega ultrapassou o limite permitido de 3 dias! Verificar o Parametro \"Dias Máximo "
                        "Entrega\" nos cadastro de Parametro Comercial!"});
    bool aceitou = true;
    try {
      // Saves through the detail and not through the list's record, so the message and the refusal
      // take the way a click on the save button would start.
      d_->Grava();
    } catch (const ui::EAbort&) {
      aceitou = false;
    }
    messages->VerifyDone();
    EXPECT_EQ(aceitou, c.aceita) << c.entrega;
    // After a refusal the table still holds the date accepted last, today plus 3, which differs
    // from both refused dates. That makes the equality false exactly for the refused rows. NVL
    // lets an empty date read as 0.
    EXPECT_EQ(Conta("SELECT NVL(DATA_ENTREGA, 0) FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 5001") ==
                  hoje_ + c.entrega,
              c.aceita)
        << "stored only within the limit: " << c.entrega;
    // A refused save can leave the record in edit mode with the bad date in the cache. Both are
    // cleared, or the next case would carry it along.
    if (f->MainTable.State() != db::DataSetState::Browse) f->MainTable.Cancel();
    f->MainTable.CancelUpdates();
  }
}

// --- credit and limits ---------------------------------------------------------------------

TEST_F(DigitacaoPedidoDetalhe, PerOrderAndCreditLimitsInDecimal) {
  // The order under test is worth 900, and the checks take the amount about to be added as their
  // argument. Two different ceilings are tried in turn: first the limit per order, then the
  // client's credit.
  Pedido(5001);
  Item(1, 5001, 9, 100);  // 900.00
  Lista();
  Localiza(5001);
  Detalhe();
  // The client's own limit has three meanings: a positive number is the ceiling, 0 passes the
  // question to the head office, and a negative one removes the limit even if the head office has
  // one.
  struct Caso {
    const char* nome;
    const char* cliente;  // LIMITE_PEDIDO of the client
    const char* matriz;   // of its head office (none when null)
    double pendente;
    bool passa;
  } casos[] = {
      {"900 + 100 reaches 1,000: passes", "1000", nullptr, 100, true},
      {"900 + 100.01 is over", "1000", nullptr, 100.01, false},
      {"client 0: the head office's 1,000", "0", "1000", 100.01, false},
      {"client -1: no limit even with a head office", "-1", "1000", 5000, true},
      {"no limit at all", "0", nullptr, 5000, true},
  };
  for (const Caso& c : casos) {
    // Client 1 is tied to the head office in every row, also where the head office has no limit,
    // so the rows differ in the limits alone.
    Sql(std::string("UPDATE TALVO_FIN.CLIENTE SET LIMITE_PEDIDO = ") + c.cliente +
        ", CGC_MATRIZ = '99888777000100' WHERE CODIGO_CLIENTE = 1");
    // Client 2 plays the head office. Its limit is reset for each row, to null where the row names
    // none, so the 1,000 of an earlier row does not linger.
    session_->ExecuteWith("UPDATE TALVO_FIN.CLIENTE SET LIMITE_PEDIDO = :l WHERE CODIGO_CLIENTE = 2",
                          {{"l", c.matriz ? db::Value(c.matriz) : db::Value()}});
    // The limits are compared with figures held by the detail, so these must be read again after
    // the tables changed.
    d_->atualizarCreditoCliente();
    // 900 + 100 equals the limit and passes; 900 + 100.01 is a cent over and does not. Reaching
    // the limit is allowed, passing it is not.
    EXPECT_EQ(!d_->UltrapassouLimitePedido(c.pendente), c.passa) << c.nome;
  }
  // As low as a limit can usefully be, so the million asked about below would certainly exceed it
  // if a card payment were checked at all.
  Sql("UPDATE TALVO_FIN.CLIENTE SET LIMITE_PEDIDO = 1 WHERE CODIGO_CLIENTE = 1");
  f->MainTable.Edit();
  f->MainTable.FieldByName("TIPO_ESPECIE_COBRANCA").SetAsString("CT");
  EXPECT_FALSE(d_->UltrapassouLimitePedido(1e6)) << "a card payment never";
  EXPECT_FALSE(d_->UltrapassouLimiteCredito(1e6, false)) << "a card payment never";
  // Puts the payment type back before the credit part, where card payments would hide every
  // result.
  f->MainTable.Cancel();

  // Credit: 2,000 limit + 10% category tolerance - 700 open titles - the approved orders.
  Sql("UPDATE TALVO_FIN.CLIENTE SET LIMITE_CREDITO = 2000, BLOQUEIO_LIMITE = 1 WHERE CODIGO_CLIENTE = 1");
  // Ten percent of the limit of 2,000, so 200 more may be used. The tolerance comes from the
  // order's category, not from the client.
  Sql("UPDATE TALVO_VEN.CATEGORIA_PEDIDO SET TOLERANCIA = 10");
  // The open part of a title is its value less what was paid: 700.10 - 0.10 = 700. The cents are
  // there to show that the subtraction is done exactly.
  Sql("INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, CODIGO_EMPRESA, "
      "CODIGO_CLIENTE, VALOR, VALOR_BAIXADO) VALUES (1, 'T1', 1, 1, 700.10, 0.10)");
  // Another order of the client, already approved; its 600 reduce the credit. The 900 of the order
  // being edited are not part of the figure.
  Pedido(5002, 1, "A");
  Item(2, 5002, 3, 200);  // 600
  d_->atualizarCreditoCliente();
  // Compared as text on purpose, so that a binary remainder such as 899.9999 would be noticed.
  EXPECT_EQ(d_->Q_Credito_Cliente.FieldByName("VALOR_DISPONIVEL").AsString(), "900") << "2000 + 200 - 700 - 600";
  // The credit limit binds only when the category and the client both ask for the block. With 900
  // available, 900.01 is refused for 1 and 1, and passes as soon as either flag is 0.
  struct Credito {
    double pendente;
    int categoria, cliente;
    bool passa;
  } creditos[] = {{900, 1, 1, true}, {900.01, 1, 1, false}, {900.01, 0, 1, true}, {900.01, 1, 0, true}};
  for (const Credito& c : creditos) {
    session_->ExecuteWith("UPDATE TALVO_VEN.CATEGORIA_PEDIDO SET BLOQUEIO_POR_LIMITE = :b", {{"b", db::Value(c.categoria)}});
    session_->ExecuteWith("UPDATE TALVO_FIN.CLIENTE SET BLOQUEIO_LIMITE = :b WHERE CODIGO_CLIENTE = 1",
                          {{"b", db::Value(c.cliente)}});
    // Without this the detail would go on with the category it read earlier for this order, and
    // the row's flag would have no effect.
    d_->EsqueceLeiturasDoPedido();  // the category changed as between two openings
    d_->atualizarCreditoCliente();
    EXPECT_EQ(!d_->UltrapassouLimiteCredito(c.pendente, false), c.passa)
        << c.pendente << " category " << c.categoria << " client " << c.cliente;
  }
}

// The due dates on the credit box depend on the order's delivery date, the instalments of its
// condition and the company's holidays. Each case changes one of these and reads the caption.
TEST_F(DigitacaoPedidoDetalhe, DueDatesOfTheCreditBoxFollowTheConditionAndBusinessDays) {
  Pedido(5001);
  Sql("UPDATE TALVO_VEN.PEDIDO SET DATA_ENTREGA = TO_DATE('28/12/2026', 'DD/MM/YYYY')");  // a Monday
  // A second condition with two instalments, so that the caption has to join several dates.
  Sql("INSERT INTO TALVO_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, DESCRICAO) "
      "VALUES (2, '3060', '30/60')");
  // The second instalment is inserted before the first. The caption must still list them by
  // instalment number, which an unsorted reading could get wrong.
  Sql("INSERT INTO TALVO_VEN.PARCELA_CONDICAO (SEQUENCIAL_CONDICAO_PAGAMENTO, NUMERO_PARCELA, QUANTIDADE_DIAS) VALUES (2, 2, 60)");
  Sql("INSERT INTO TALVO_VEN.PARCELA_CONDICAO (SEQUENCIAL_CONDICAO_PAGAMENTO, NUMERO_PARCELA, QUANTIDADE_DIAS) VALUES (2, 1, 30)");
  Lista();
  // Counted from 28/12/2026: 30 days lead to 27/01/2027 and 60 days to 26/02/2027. If the 27th is
  // a holiday of the company, the date moves on to the 28th.
  struct Caso {
    const char* nome;
    int condicao;
    const char* feriado;  // of the company
    const char* vencimentos;
  } casos[] = {
      {"30 days from the delivery date", 1, nullptr, "27/01/2027"},
      {"a holiday moves it to the next business day", 1, "27/01/2027", "28/01/2027"},
      {"two instalments in their order", 2, nullptr, "27/01/2027, 26/02/2027"},
  };
  for (const Caso& c : casos) {
    // There is no transaction around these cases, so the holiday of the previous row has to be
    // removed by hand before the next date is computed.
    Sql("DELETE TALVO_FIN.FERIADO");
    if (c.feriado)
      session_->ExecuteWith("INSERT INTO TALVO_FIN.FERIADO (DATA, CODIGO_EMPRESA) VALUES (TO_DATE(:d, 'DD/MM/YYYY'), 1)",
                            {{"d", db::Value(c.feriado)}});
    // The condition is changed in the table and then read with the order, as if it had been stored
    // before the detail was opened.
    session_->ExecuteWith("UPDATE TALVO_VEN.PEDIDO SET SEQUENCIAL_CONDICAO_PAGAMENTO = :c", {{"c", db::Value(c.condicao)}});
    Localiza(5001);
    // One detail serves all cases; this is why its remembered readings must be dropped on the next
    // line.
    if (!d_) Detalhe();
    d_->EsqueceLeiturasDoPedido();  // the holidays changed as between two openings
    d_->atualizarCreditoCliente();
    EXPECT_EQ(d_->dbVencimentos->Caption(), c.vencimentos) << c.nome;
  }
  // Kept for the opening, the dates still follow a change of the order's condition.
  Sql("UPDATE TALVO_VEN.PEDIDO SET SEQUENCIAL_CONDICAO_PAGAMENTO = 1");
  // This time the remembered readings are not dropped. The last case left condition 2, and going
  // back to condition 1 must still give the single date: what is kept has to be tied to the
  // condition it was read for.
  Localiza(5001);
  d_->atualizarCreditoCliente();
  EXPECT_EQ(d_->dbVencimentos->Caption(), "27/01/2027");
}

TEST_F(DigitacaoPedidoDetalhe, PerDayLimitCountsTheDaysOtherOrdersOfTheClientOrItsNetwork) {
  // Head office 2 (CNPJ 99888777000100) with branch 1 and branch 3.
  Cliente(3, "55444333000122");
  // Clients 1 and 3 name the same head office, which makes them one network with client 2.
  Sql("UPDATE TALVO_FIN.CLIENTE SET CGC_MATRIZ = '99888777000100' WHERE CODIGO_CLIENTE IN (1, 3)");
  // The type "D" turns the limit per order into a limit per day, for all clients alike, so the
  // head office's limit is read in the same way.
  Sql("UPDATE TALVO_FIN.CLIENTE SET TIPO_LIMITE_PEDIDO = 'D'");
  Pedido(5001, 1);
  Item(1, 5001, 1, 100);  // the order itself: 100
  // Belongs to client 3 and so counts only when the whole network is looked at.
  Pedido(5002, 3);
  Item(2, 5002, 1, 300);  // a branch's order today: 300
  Pedido(5003, 1, "C");
  Item(3, 5003, 1, 5000);  // cancelled: never counts
  Pedido(5004, 1, "E", 0, 1);
  Item(4, 5004, 1, 5000);  // yesterday: never counts
  Pedido(5005, 1);
  Item(5, 5005, 1, 250);  // the client's other order today: 250
  Lista();
  Localiza(5001);
  Detalhe();
  // Two sums of other orders of today matter here: 250 for client 1 alone and 550 for the network.
  // The order's own 100 and the pending amount are added on the other side. Any limit at the head
  // office widens the view to the network, even when the client has a limit of its own.
  struct Caso {
    const char* nome;
    const char* cliente;
    const char* matriz;
    double pendente;
    bool excede;
  } casos[] = {
      {"own limit: own orders only, 1000 - 250 >= 100 + 650", "1000", "0", 650, false},
      {"own limit: 100 + 650.01 is over", "1000", "0", 650.01, true},
      {"head office limit: the whole network, 1000 - 550 >= 100 + 350", "0", "1000", 350, false},
      {"head office limit: 100 + 350.01 is over", "0", "1000", 350.01, true},
      {"own limit with a head office limit: still the whole network, 1000 - 550 < 100 + 350.01", "1000", "1000",
       350.01, true},
      {"a negative own limit counts as none", "-5", "1000", 1e6, false},
      {"a day already used up is exceeded by anything", "250", "0", 0, true},
  };
  // In the last row the limit of 250 is consumed by the other order of today, nothing is left for
  // the order's own 100, and even a pending amount of 0 exceeds it.
  for (const Caso& c : casos) {
    // Limits are written for the client and for the head office in every row, both as plain
    // numbers, so no value of the previous row remains.
    Sql(std::string("UPDATE TALVO_FIN.CLIENTE SET LIMITE_PEDIDO = ") + c.cliente + " WHERE CODIGO_CLIENTE = 1");
    Sql(std::string("UPDATE TALVO_FIN.CLIENTE SET LIMITE_PEDIDO = ") + c.matriz + " WHERE CODIGO_CLIENTE = 2");
    // The day's sums are part of the figures read here; the check that follows only compares.
    d_->atualizarCreditoCliente();
    EXPECT_EQ(d_->UltrapassouLimiteDia(c.pendente), c.excede) << c.nome;
  }
}

// The credit may come from a history row that a stored procedure refreshes. The procedure is
// replaced twice, first by one that refreshes nothing and then by one that fails before it works,
// to follow the retries, the pauses and the question whose transaction is committed.
TEST_F(DigitacaoPedidoDetalhe, ReplicatedCreditRetriesTheHistoryAndCommitsOnlyItsOwnTransaction) {
  Sql("UPDATE TALVO_VEN.PARAMETROS SET UTILIZA_LIMITE_CREDITO_RPL = 1");
  Sql("UPDATE TALVO_FIN.CLIENTE SET LIMITE_CREDITO = 5000 WHERE CODIGO_CLIENTE = 1");
  Pedido(5001, 1, "A");
  Item(1, 5001, 2, 50);
  Lista();
  Localiza(5001);
  Detalhe();
  // Set on the detail itself, in addition to the company's setting above, so that the credit is
  // read from the replicated history.
  d_->vUtilizaLimiteCreditoRpl = 1;

  // No history row and a procedure that refreshes nothing: shown as out of date, zero credit.
  int chamadas = 0;
  {
    // Stands in for the procedure while it is in scope. It answers 0 in its second argument and
    // writes no row, which the screen takes as "nothing refreshed" and tries again.
    RotinaFalsa nada("TALVO_VEN.ATUALIZA_HIST_CREDITO_CLIENTE", [&](db::Connection&, std::vector<db::Value>& a) {
      ++chamadas;
      a.resize(3);
      a[1] = db::Value(int64_t{0});
      return db::Value();
    });
    // One call from outside, up to three of the procedure inside.
    d_->atualizarCreditoCliente();
  }
  EXPECT_EQ(chamadas, 3) << "three tries while nothing was refreshed";
  // With no history at all the box must not look like a client without limit: it says so in words
  // and shows zero credit.
  EXPECT_EQ(d_->Q_Credito_Cliente.FieldByName("OBSERVACAO_ATUALIZACAO").AsString(), "LIMITE DESATUALIZADO!!!");
  EXPECT_EQ(d_->Q_Credito_Cliente.FieldByName("VALOR_CREDITO_TOTAL").AsFloat(), 0);
  // Remembers that the refresh was tried for this order. The second reading below must not start
  // another three tries.
  EXPECT_TRUE(d_->vExecutouAtualizacaoLimiteCredCliente);
  d_->atualizarCreditoCliente();
  EXPECT_EQ(chamadas, 3) << "once per showing of the order";

  // Failing twice, then refreshing: two pauses of a second, the real procedure's row read.
  chamadas = 0;
  // The pauses between tries are recorded here instead of being waited for; emptied so that only
  // the coming tries count.
  esperas_.clear();
  // Cleared by hand to play a new showing of the order, otherwise the procedure would not be
  // called again.
  d_->vExecutouAtualizacaoLimiteCredCliente = false;
  // Taken before the replacement is installed, because a lookup by name afterwards would find the
  // replacement and call itself without end.
  const db::RoutineFn real = db::FindRoutine("TALVO_VEN.ATUALIZA_HIST_CREDITO_CLIENTE")->fn;
  {
    RotinaFalsa falha("TALVO_VEN.ATUALIZA_HIST_CREDITO_CLIENTE", [&](db::Connection& c, std::vector<db::Value>& a) {
      // Two failures, then the real work. The error is raised as an application error of the
      // database, the way the procedure would report it.
      if (++chamadas < 3) db::RaiseApplicationError(20001, "replicação indisponível");
      return real(c, a);
    });
    // Work the screen has pending in its own transaction stays pending.
    module_.Database1.StartTransaction();
    // A change that belongs to the caller's open transaction. It turns quantity 2 into 3 and
    // serves as the witness: if a try committed, the rollback below could no longer undo it.
    Sql("UPDATE TALVO_VEN.ITEM_PEDIDO SET QUANTIDADE = 3 WHERE SEQUENCIAL_ITEM_PEDIDO = 1");
    d_->atualizarCreditoCliente();
    EXPECT_TRUE(module_.Database1.InTransaction()) << "the caller's transaction is not committed by the tries";
    // Ends the caller's transaction without keeping anything, after the check above made sure it
    // was still open.
    module_.Database1.Rollback();
  }
  EXPECT_EQ(chamadas, 3);
  // Three tries have two gaps, each of 1000 milliseconds; after the successful third try there is
  // no further pause.
  EXPECT_EQ(esperas_, (std::vector<int>{1000, 1000}));
  EXPECT_EQ(Conta("SELECT QUANTIDADE FROM TALVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 1"), 2)
      << "the pending change was rolled back with its transaction";

  // Outside any transaction each try commits its own row.
  chamadas = 0;
  // Again a new showing, this time with no transaction open, where the tries have to store their
  // result themselves.
  d_->vExecutouAtualizacaoLimiteCredCliente = false;
  {
    // The same failing procedure as before, so the two runs differ only in the surrounding
    // transaction.
    RotinaFalsa falha("TALVO_VEN.ATUALIZA_HIST_CREDITO_CLIENTE", [&](db::Connection& c, std::vector<db::Value>& a) {
      if (++chamadas < 3) db::RaiseApplicationError(20001, "replicação indisponível");
      return real(c, a);
    });
    d_->atualizarCreditoCliente();
  }
  // A transaction opened for a try must also be ended by it, on success and on failure.
  EXPECT_FALSE(module_.Database1.InTransaction());
  // Two failed tries leave nothing behind, and the third leaves a single row.
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.HISTORICO_LIMITE_CREDITO_RPL WHERE CODIGO_CLIENTE = 1"), 1);
  EXPECT_EQ(d_->Q_Credito_Cliente.FieldByName("VALOR_CREDITO_TOTAL").AsFloat(), 5000);
  // The order is approved and worth 100, so the history includes it as a debt. For the screen of
  // this very order the amount is taken out again, otherwise it would be counted twice when
  // compared with the limit.
  EXPECT_EQ(d_->Q_Credito_Cliente.FieldByName("VALOR_DEBITO_TOTAL").AsFloat(), 0) << "the history counts this approved order: less its own 100";
}

// An unreadable figure must not be mistaken for an absent limit. After one good reading, the
// routine behind the due dates is made to fail, and each of the three limit checks and the
// header's save are expected to pass the error on.
TEST_F(DigitacaoPedidoDetalhe, LimitReadFailuresReachTheCaller) {
  Pedido(5001);
  Lista();
  Localiza(5001);
  Detalhe();
  d_->atualizarCreditoCliente();
  // Establishes that figures were standing in the box, since the later check for an empty caption
  // would otherwise prove nothing.
  ASSERT_FALSE(d_->dbSaldoC->Caption().empty()) << "the box shows the figures read";
  // The credit figures cannot be read.
  RotinaFalsa quebrada("TALVO_VEN.PKG_PEDIDO.VENCIMENTO_TITULOS",
                       [](db::Connection&, std::vector<db::Value>&) -> db::Value {
                         // Fails on each call, unlike the replacements in the previous test, so a
                         // second attempt does not help.
                         db::RaiseApplicationError(20001, "sem conexão");
                       });
  // The due dates kept from the good reading would let the next call succeed without touching the
  // broken routine.
  d_->EsqueceLeiturasDoPedido();  // the due dates too are read again
  EXPECT_ANY_THROW(d_->UltrapassouLimiteCredito(10, false));
  // A stale balance beside an error message could lead the user to trust it, so the box is emptied
  // when the reading fails.
  EXPECT_EQ(d_->dbSaldoC->Caption(), "") << "a failed reading leaves no old figures standing";
  EXPECT_ANY_THROW(d_->UltrapassouLimitePedido(10)) << "not read as 'no limit'";
  // A closed query makes the check read the figures itself, which brings it to the same failure.
  d_->Q_Credito_Cliente.Close();
  EXPECT_ANY_THROW(d_->UltrapassouLimiteDia(10));
  // The header's save is refused with the error, not passed as "no limit".
  d_->Q_Credito_Cliente.Close();
  f->MainTable.Edit();
  f->MainTable.FieldByName("PEDIDO_CLIENTE").SetAsString("OC-9");
  // Two handlers follow because the kind of exception matters. EAbort would be a refusal with a
  // message and leaves this false; only a real error sets it, and that is what the save has to
  // raise.
  bool erro = false;
  try {
    f->MainTable.Post();
  } catch (const ui::EAbort&) {
  } catch (const std::exception&) {
    erro = true;
  }
  EXPECT_TRUE(erro);
  f->MainTable.Cancel();
}

// --- minimum per payment kind ---------------------------------------------------------------

TEST_F(DigitacaoPedidoDetalhe, MinimumPerPaymentKindWhileSavingOrLeaving) {
  // The minimum hangs on the link between representative and payment kind. The order is worth 500,
  // half of it.
  Sql("UPDATE TALVO_FIN.ESPECIE_COBRANCA_REPRES SET PEDIDO_MINIMO = 1000 WHERE ID_ESPECIE_COBRANCA = 1");
  Pedido(5001);
  Item(1, 5001, 5, 100);  // 500
  Lista();
  Localiza(5001);
  Detalhe();
  // The order's value is taken from its items, so these have to be open before the check is
  // called.
  d_->ReabreItens();
  // Shared by the three messages below: alone when saving, and followed by a question when
  // leaving.
  const std::string texto = "O Valor do pedido está abaixo do valor mínimo ( 1.000,00 ) para a Espécie Pagamento ( 1 )!";

  // Not saving: nothing is asked.
  d_->validarPedidoMinimoEspecie();
  // The check acts only while a save is running. With the flag off, the screen may close although
  // the minimum is not reached.
  EXPECT_TRUE(d_->permiteFechar);

  // Saving: refused.
  d_->GravandoPedido = true;
  messages->ExpectDlg(texto, ui::mtError, ui::mbOK);
  EXPECT_THROW(d_->validarPedidoMinimoEspecie(), ui::EAbort);
  // The refusal resets both flags: the screen may not close, and the save counts as ended. This is
  // why each later part sets GravandoPedido again.
  EXPECT_FALSE(d_->permiteFechar);
  EXPECT_FALSE(d_->GravandoPedido);

  // Leaving, OK: the user stays on the order, nothing deleted.
  d_->GravandoPedido = true;
  // Leaving and saving together turn the plain refusal into a question with two ways out.
  d_->sair = true;
  // OK means going on with the order, so it ends in EAbort like the refusal and only cancels the
  // wish to leave.
  messages->ExpectDlg(texto + "\rDeseja continuar digitando o pedido?", ui::mtConfirmation, ui::mbOKCancel, ui::mrOk);
  EXPECT_THROW(d_->validarPedidoMinimoEspecie(), ui::EAbort);
  EXPECT_FALSE(d_->sair);
  EXPECT_FALSE(d_->permiteFechar);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 5001"), 1);

  // Leaving, Cancel: the items go at once and the screen may close.
  d_->GravandoPedido = true;
  d_->sair = true;
  // Cancel means giving the order up. The call returns normally, having deleted the items at once,
  // without a later save.
  messages->ExpectDlg(texto + "\rDeseja continuar digitando o pedido?", ui::mtConfirmation, ui::mbOKCancel,
                      ui::mrCancel);
  d_->validarPedidoMinimoEspecie();
  EXPECT_TRUE(d_->permiteFechar);
  // The switch for messages is turned off so that closing does not ask the user again.
  EXPECT_FALSE(d_->exibeMensagem);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 5001"), 0);

  // A client with payment kinds of its own is never asked.
  d_->especie_pagamento_cliente = 1;
  // The client's own payment kinds are marked on the line above; in that state the
  // representative's minimum does not apply and the call returns without a message.
  d_->sair = false;
  d_->validarPedidoMinimoEspecie();
  messages->VerifyDone();
}

// --- taxpayer status and reserved numbers -------------------------------------------------------

TEST_F(DigitacaoPedidoDetalhe, TaxpayerLookupCodesGiveTheStatusAndTheRowsWritten) {
  // A client of person type "F". The lookup serves companies, and this one is expected to count as
  // enabled without being asked about.
  Sql("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC, TIPO_PESSOA, UF) "
      "VALUES (7, 'JOSE', '12345678909', 'F', 'MS')");
  Lista();
  // Only codes 0, 1 and 2 leave traces. Code 1 gives "B" with an occurrence and a block, 0 and 2
  // give "H" with an occurrence, and the others, like a failed lookup, give "N" and write nothing.
  struct Caso {
    const char* nome;
    int cliente;
    int codigo;  // 99: the lookup fails
    const char* situacao;
    int ocorrencias, bloqueios;
  } casos[] = {
      {"enabled", 1, 0, "H", 1, 0},
      {"not enabled: blocked", 1, 1, "B", 1, 1},
      {"code 2", 1, 2, "H", 1, 0},
      {"no registration or no connection says nothing", 1, -1, "N", 0, 0},
      {"code 9", 1, 9, "N", 0, 0},
      {"the lookup fails", 1, 99, "N", 0, 0},
      {"a person is not asked", 7, 1, "H", 0, 0},
  };
  for (const Caso& c : casos) {
    // Both tables are emptied for each row, since their counts are compared exactly.
    Sql("DELETE TALVO_FIN.OCORRENCIA_CLIENTE");
    Sql("DELETE TALVO_FIN.HISTORICO_BLOQUEIO_CLIENTE");
    int perguntas = 0;
    // Takes the place of the call to the tax authority. It checks the arguments, counts the
    // questions and returns the row's code together with a reply document.
    f->ConsultaCNPJ = [&](const std::string& cnpj, const std::string& uf, double, std::string& xml) {
      ++perguntas;
      EXPECT_EQ(cnpj + uf, "11222333000181MS");
      // Models a broken connection. The exception must be caught on the way, because the caller
      // below expects the status "N" and no error.
      if (c.codigo == 99) throw std::runtime_error("sem conexão");
      xml = "<retConsCad/>";
      return c.codigo;
    };
    EXPECT_EQ(f->SituacaoSefazCliente(c.cliente, 1), c.situacao) << c.nome;
    EXPECT_EQ(perguntas, c.cliente == 7 ? 0 : 1) << c.nome;
    // The reply is kept as an occurrence of the client, with a file name beginning with its
    // registration number.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.OCORRENCIA_CLIENTE WHERE TIPO_CONSULTA = 'Z' AND "
                    "HISTORICO = 'Consulta Automática Sefaz' AND NOME_ARQUIVO LIKE '11222333000181%.xml'"),
              c.ocorrencias)
        << c.nome;
    // The block is recognised by reason type 7 with this text. Later tests insert a block of the
    // same type to play a client inactive at the tax authority.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.HISTORICO_BLOQUEIO_CLIENTE WHERE TIPO = 'B' AND TIPO_MOTIVO = 7 "
                    "AND MOTIVO = 'NEGATIVADO - INATIVO NA SEFAZ'"),
              c.bloqueios)
        << c.nome;
  }
}

// A reservation is a row in the table of voided numbers that names an order. The steps build on
// each other, and the list of reservations is compared between them to show where each one went.
TEST_F(DigitacaoPedidoDetalhe, ReservedInvoiceNumberMovesWithTheOrderAndIsNotShared) {
  Pedido(5001);
  Pedido(5002);
  // The same table holds numbers that were voided for other reasons. This one names no order and
  // so does not block a reservation of 77.
  Sql("INSERT INTO TALVO_MAT.INUTILIZACAO_NFE (ID_INUTILIZACAO_NFE, SERIE, NUMERO_INICIAL, NUMERO_FINAL, MOTIVO) "
      "VALUES (900, '1', 77, 77, 'Inutilizada')");
  Lista();
  // Types a number and a series into the order's header and asks for the reservation. The header
  // is cancelled at the end, yet the reservation stays, so it is stored by the call itself and not
  // by the header's save. The result is false for a refusal.
  auto reserva = [&](int pedido, const char* numero, const char* serie) {
    Localiza(pedido);
    f->MainTable.Edit();
    f->MainTable.FieldByName("NUMERO_RESERVADO_NOTA").SetValue(numero ? db::Value(numero) : db::Value());
    f->MainTable.FieldByName("SERIE_RESERVADO_NOTA").SetAsString(serie);
    bool ok = true;
    try {
      f->geraRegistroNumeroReservado();
    } catch (const ui::EAbort&) {
      ok = false;
    }
    f->MainTable.Cancel();
    return ok;
  };
  // Renders the rows that name an order, sorted, as "order:series-number:reason;". Rows without an
  // order, such as the voided 77, are left out.
  auto reservas = [&] {
    std::string s;
    auto st = session_->Prepare("SELECT SEQUENCIAL_PEDIDO || ':' || SERIE || '-' || NUMERO_INICIAL || ':' || MOTIVO "
                                "FROM TALVO_MAT.INUTILIZACAO_NFE WHERE SEQUENCIAL_PEDIDO IS NOT NULL ORDER BY 1");
    while (st.Step()) s += st.Column(0).AsString() + ";";
    return s;
  };
  // Number and series together make the key. The order can hold one reservation, so asking for 56
  // later replaces 55 instead of adding to it.
  EXPECT_TRUE(reserva(5001, "55", "1"));
  EXPECT_EQ(reservas(), "5001:1-55:Numeração Reservada para o Pedido 5001;");
  EXPECT_TRUE(reserva(5001, "56", "1")) << "changing the number moves the reservation";
  EXPECT_EQ(reservas(), "5001:1-56:Numeração Reservada para o Pedido 5001;");
  messages->ExpectDlg("Numeração de Nota Fiscal Reservada não permitida! Numeração Reservada para o Pedido 5001! "
                      "Verifique!",
                      ui::mtWarning, ui::mbOK);
  EXPECT_FALSE(reserva(5002, "56", "1")) << "the second order gets the warning";
  // Series 2 is free although number 56 of series 1 is taken. The order now holds 2-56, which the
  // next line moves on to 1-77.
  EXPECT_TRUE(reserva(5002, "56", "2")) << "another series";
  EXPECT_TRUE(reserva(5002, "77", "1")) << "a voided number without order does not block";
  // Zero gives the number back: the row of order 5001 disappears and only that of order 5002
  // remains in the list.
  EXPECT_TRUE(reserva(5001, "0", "1")) << "number 0: the order keeps no reservation";
  EXPECT_EQ(reservas(), "5002:1-77:Numeração Reservada para o Pedido 5002;");
  // The warning normally quotes the reason of the existing row. Without one there is just a gap
  // between the exclamation marks, and the refusal must not depend on the text.
  Sql("UPDATE TALVO_MAT.INUTILIZACAO_NFE SET MOTIVO = NULL WHERE SEQUENCIAL_PEDIDO = 5002");
  messages->ExpectDlg("Numeração de Nota Fiscal Reservada não permitida! ! Verifique!", ui::mtWarning, ui::mbOK);
  EXPECT_FALSE(reserva(5001, "77", "1")) << "an empty reason still blocks";
  messages->VerifyDone();
}

// Two workstations save orders reserving the same number at once: the second
// cannot check while the first holds its save open, and once the first is
// stored it gets the warning instead of a second reservation.
TEST_F(DigitacaoPedidoDetalhe, TwoWorkstationsCannotReserveOneNumber) {
  // Two orders and two connections to the same database file. The point is the moment when the
  // first reservation is written but not yet committed and the second workstation cannot see it.
  Pedido(5001);
  Pedido(5002);
  Lista();
  auto outra = db::Connection::OpenFile(path_.string());
  outra->Login("VEND_A", "pw");
  // No waiting for a lock: the second workstation fails at once instead of hanging in a test where
  // nobody else could release it.
  outra->SetLockTimeout(0);
  // A second data module plays workstation B. It borrows the connection opened above, which stays
  // owned by the local variable and has to outlive the loan.
  TDataModule_Library estacaoB;
  estacaoB.Database1.SetParams({"SERVER NAME=" + path_.string(), "USER NAME=VEND_A", "PASSWORD=pw"});
  estacaoB.Database1.AttachHandle(outra.get());
  // The order is located and edited through the one list of this test, before the global data
  // module is exchanged. Only the reservation itself therefore runs over the other workstation's
  // connection.
  auto reserva = [&](TDataModule_Library& estacao, int pedido) {
    Localiza(pedido);
    f->MainTable.Edit();
    f->MainTable.FieldByName("NUMERO_RESERVADO_NOTA").SetAsInteger(56);
    f->MainTable.FieldByName("SERIE_RESERVADO_NOTA").SetAsString("1");
    DataModule_Library = &estacao;
    // Puts the first data module back when the function is left, also by an exception. Two of the
    // calls below are expected to throw, and without this the rest of the test would run over B's
    // connection.
    struct Volta {
      TDataModule_Library& m;
      ~Volta() { DataModule_Library = &m; }
    } volta{module_};
    f->geraRegistroNumeroReservado();
  };
  // Asked over the first connection, so while A's transaction is open it would count A's own
  // uncommitted row as well.
  auto reservas = [&] {
    return session_->QueryValue("SELECT COUNT(*) FROM TALVO_MAT.INUTILIZACAO_NFE WHERE NUMERO_INICIAL = 56").AsFloat();
  };

  // Workstation A is saving order 5001: its reservation is written, not yet committed.
  module_.Database1.StartTransaction();
  // Returns without a message but leaves the transaction open, because the reservation joins the
  // one started before it.
  reserva(module_, 5001);
  f->MainTable.Cancel();
  // Workstation B saving order 5002 in the meantime is refused, and writes nothing.
  EXPECT_ANY_THROW(reserva(estacaoB, 5002));
  // The throw skipped nothing of the header's state: the record is still in edit mode and has to
  // be released before the next order is located.
  f->MainTable.Cancel();
  EXPECT_FALSE(estacaoB.Database1.InTransaction()) << "B's own transaction ended";
  // From here on the reservation of order 5001 is visible to B.
  module_.Database1.Commit();
  EXPECT_EQ(reservas(), 1);
  // B tries again after A's save: the number is taken.
  messages->ExpectDlg("Numeração de Nota Fiscal Reservada não permitida! Numeração Reservada para o Pedido 5001! "
                      "Verifique!",
                      ui::mtWarning, ui::mbOK);
  // Now the refusal is the ordinary one, with a warning that names the order. Before the commit B
  // could only report that it was unable to check, which is why any exception was accepted there.
  EXPECT_THROW(reserva(estacaoB, 5002), ui::EAbort);
  f->MainTable.Cancel();
  messages->VerifyDone();
  EXPECT_EQ(reservas(), 1);
  // Read through B's connection to make sure that both see the same single owner.
  EXPECT_EQ(outra->QueryValue("SELECT SEQUENCIAL_PEDIDO FROM TALVO_MAT.INUTILIZACAO_NFE WHERE NUMERO_INICIAL = 56")
                .AsFloat(),
            5001);
  // Hands the borrowed connection back before the data module and the connection are destroyed.
  estacaoB.Database1.DetachHandle();
}

// --- enabling an order whose client could not be consulted -----------------------------------

TEST_F(DigitacaoPedidoDetalhe, EnablingAnOrderNeedsThePermissionOfBothUsersAndAReason) {
  // The button's conditions are tried one after another: the order's status, the right of the
  // signed-in user, the right of the confirming user, and the reason. Each step asserts that the
  // next dialog was not reached.
  Pedido(5001);
  Lista();
  // Stores a status, reads the order again and brings the detail to the same state. The caption is
  // copied by hand because the detail is created only once and does not go through a new showing.
  auto abre = [&](const char* situacao) {
    session_->ExecuteWith("UPDATE TALVO_VEN.PEDIDO SET SITUACAO_SINTEGRA = :s", {{"s", db::Value(situacao)}});
    Localiza(5001);
    if (!d_) Detalhe();
    d_->txtSituacaoConsultaSefaz->SetCaption(f->MainTable.FieldByName("DESCRICAO_SITUACAO_SINTEGRA").AsString());
    f->MainTable.Edit();
  };
  // Presses the button and clears up. Refusals end in EAbort, which is swallowed here because the
  // message and the stored data carry the result.
  auto habilita = [&]() {
    try {
      d_->btnHabilitaPedidoClick(d_->btnHabilitaPedido);
    } catch (const ui::EAbort&) {
    }
    if (f->MainTable.State() != db::DataSetState::Browse) f->MainTable.Cancel();
  };
  // Three statuses from which the order cannot be enabled. Each repeats its description in the
  // message; "N", used from then on, is the one that allows it.
  for (auto [letra, texto] : {std::pair{"B", "NÃO HABILITADO - VENDA BLOQUEADA!"}, std::pair{"H", "HABILITADO"},
                              std::pair{"F", "HABILITADO PELO USUÁRIO"}}) {
    abre(letra);
    messages->ExpectDlg(std::string("Não é possivel Habilitar o pedido por que o pedido esta com a situação: ") + texto,
                        ui::mtWarning, ui::mbOK);
    habilita();
  }
  // Scripts the confirmation dialog with the given user. The arguments are captured by value since
  // the script runs long after this function has returned.
  auto login = [&](const char* usuario, const char* senha) {
    dialogs->On("TF_Login_Confirmacao", [=](ui::Form& form) {
      auto& l = static_cast<TF_Login_Confirmacao&>(form);
      l.Usuario->SetText(usuario);
      l.Senha->SetText(senha);
      l.B_OK->Click();
      return l.GetModalResult();
    });
  };
  // Without the permission.
  Sql("UPDATE TALVO_RH.FUNCIONARIO SET LIBERA_PEDIDO_SEM_SINTEGRA = 0 WHERE ID_FUNCIONARIO = 1");
  abre("N");
  messages->ExpectDlg("Usuário sem permissão para Habilitar o Pedido", ui::mtWarning, ui::mbOK);
  habilita();
  // The missing right of the signed-in user is found before anybody is asked to confirm.
  EXPECT_EQ(dialogs->Count("TF_Login_Confirmacao"), 0);
  // A confirming user without it.
  Sql("UPDATE TALVO_RH.FUNCIONARIO SET LIBERA_PEDIDO_SEM_SINTEGRA = 1 WHERE ID_FUNCIONARIO = 1");
  // The signed-in user now has the right but the confirming one has not. The message is the same
  // as before, only it comes after the login dialog.
  login("GERENTE", "pw2");
  abre("N");
  messages->ExpectDlg("Usuário sem permissão para Habilitar o Pedido", ui::mtWarning, ui::mbOK);
  habilita();
  // Without a valid confirmation the reason is not asked for, and the next line makes sure that
  // nothing was noted on the client.
  EXPECT_EQ(dialogs->Count("TF_MotivoSintegra"), 0);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.OCORRENCIA_CLIENTE"), 0);
  // A confirming user with it, the reason cancelled: the status stays, the order row is saved.
  login("VEND_A", "pw");
  // First answer to the reason dialog: cancelled. The status must stay "N", although both users
  // were entitled.
  dialogs->On("TF_MotivoSintegra", [](ui::Form& form) {
    auto& m = static_cast<TF_MotivoSintegra&>(form);
    m.B_Cancelar->Click();
    return m.GetModalResult();
  });
  abre("N");
  habilita();
  EXPECT_EQ(session_->QueryValue("SELECT SITUACAO_SINTEGRA FROM TALVO_VEN.PEDIDO").AsString(), "N");
  // With a reason: "F", the reason on the client, the button off.
  dialogs->On("TF_MotivoSintegra", [](ui::Form& form) {
    // The later script replaces the earlier one for the same dialog; it types a reason and
    // confirms.
    auto& m = static_cast<TF_MotivoSintegra&>(form);
    m.Memo1->SetText("Sefaz fora do ar; cliente conferido por telefone");
    m.B_Sair->Click();
    return m.GetModalResult();
  });
  abre("N");
  // Enabled by hand so that the check at the end can see the button being switched off by a
  // successful run.
  d_->btnHabilitaPedido->SetEnabled(true);
  habilita();
  // The status is read from the table: enabling stores the order and does not leave the change
  // waiting in the record.
  EXPECT_EQ(session_->QueryValue("SELECT SITUACAO_SINTEGRA FROM TALVO_VEN.PEDIDO").AsString(), "F");
  // The reason is kept with the client as an occurrence of type "O", which tells it from the
  // automatic lookups of type "Z".
  EXPECT_EQ(session_->QueryValue("SELECT TIPO_CONSULTA || '|' || HISTORICO FROM TALVO_FIN.OCORRENCIA_CLIENTE")
                .AsString(),
            "O|Sefaz fora do ar; cliente conferido por telefone");
  EXPECT_EQ(d_->txtSituacaoConsultaSefaz->Caption(), "HABILITADO PELO USUÁRIO");
  EXPECT_FALSE(d_->btnHabilitaPedido->Enabled());
  EXPECT_EQ(F_MotivoSintegra, nullptr) << "released";
  messages->VerifyDone();
}

// Opens the reason dialog directly and lets its script run twice: an empty text keeps it open, a
// text of blanks is enough to close it.
TEST_F(DigitacaoPedidoDetalhe, ReasonDialogNeedsTextBeforeOk) {
  Lista();
  auto* m = ui::Form::Create<TF_MotivoSintegra>(f);
  // The script is called again as long as the dialog has no result. The counter lives inside it,
  // which is why it has to be mutable, and tells the first round from the second.
  dialogs->On("TF_MotivoSintegra", [&, tentativa = 0](ui::Form&) mutable {
    if (tentativa++ == 0) {
      messages->ExpectDlg("Informe um Motivo!", ui::mtWarning, ui::mbOK);
      m->B_Sair->Click();  // empty: refused, stays open
      // Still without a result after the refused click, so the dialog stays open and the second
      // round follows.
      return m->GetModalResult();
    }
    m->Memo1->SetText("   ");  // blanks count as a reason
    m->B_Sair->Click();
    return m->GetModalResult();
  });
  m->ShowModal();
  EXPECT_TRUE(m->ok);
  // One opening, although the script ran twice.
  EXPECT_EQ(dialogs->Count("TF_MotivoSintegra"), 1);
  m->Memo1->SetText("Sefaz fora do ar; cliente conferido por telefone com o contador.");
  ui::SaveReviewShot(m, "TF_MotivoSintegra");
  ui::Free(m);
  messages->VerifyDone();
}

// --- items ------------------------------------------------------------------------------------

TEST_F(DigitacaoPedidoDetalhe, ItemDeletionStoresTheHeaderFirstThenRemovesTheItemAndItsRowsTogether) {
  // The same deletion is carried out twice, first with a statement that fails and then with a
  // working one. The header must be stored in both, while the item and its dependent rows go
  // together or stay together.
  Pedido(5001);
  Item(1, 5001, 2, 10);
  // Worth 300, next to the 20 of item 1. The total of 320 falls to 20 when this item is deleted.
  Item(2, 5001, 3, 100);
  // One dependent row in each of two tables hangs on item 2. They show whether a failed deletion
  // takes them along.
  Sql("INSERT INTO TALVO_VEN.ITEM_PEDIDO_EXPORTACAO (ID_ITEM_PEDIDO_EXPORTACAO, SEQUENCIAL_ITEM_PEDIDO) VALUES (1, 2)");
  Sql("INSERT INTO TALVO_VEN.PEDIDO_DISTRIBUICAO_REDE (ID_PEDIDO_DISTRIBUICAO_REDE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO) VALUES (TALVO_VEN.SQ_PEDIDO_DISTRIBUICAO_REDE.NEXTVAL, 2, 5001)");
  Lista();
  Localiza(5001);
  Detalhe();
  d_->ReabreItens();
  // Switched on by hand, since the detail was not opened in the usual way, which decides on the
  // buttons.
  d_->B_Exclui->SetEnabled(true);
  ASSERT_EQ(f->MainTable.FieldByName("VALOR_TOTAL").AsFloat(), 320);

  // A failing delete: the header was stored, the item and its rows stay, the running total too.
  f->MainTable.Edit();
  // A header change that is still unsaved when the deletion starts. It must reach the table even
  // though the deletion then fails.
  f->MainTable.FieldByName("PEDIDO_CLIENTE").SetAsString("OC-1");
  d_->Q_Item_Pedido.Locate("SEQUENCIAL_ITEM_PEDIDO", db::Value(2));
  // Points the deletion at a table that does not exist, so the error comes from the database at
  // the last step, after the dependent rows could already have been removed.
  d_->UpdQ_Item_Pedido.DeleteSQL.SetText("DELETE FROM TALVO_VEN.TABELA_INEXISTENTE WHERE X = :OLD_SEQUENCIAL_ITEM_PEDIDO");
  messages->ExpectDlg("Deseja excluir registro?", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
  EXPECT_ANY_THROW(d_->B_ExcluiClick(d_->B_Exclui));
  EXPECT_EQ(session_->QueryValue("SELECT PEDIDO_CLIENTE FROM TALVO_VEN.PEDIDO").AsString(), "OC-1");
  // The dependent rows are still there, so their removal and that of the item share one
  // transaction which was rolled back.
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.ITEM_PEDIDO_EXPORTACAO"), 1);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.PEDIDO_DISTRIBUICAO_REDE"), 1);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.ITEM_PEDIDO"), 2);
  // The running total on the header must not be lowered before the deletion has really succeeded.
  EXPECT_EQ(f->MainTable.FieldByName("VALOR_TOTAL").AsFloat(), 320);
  // No transaction may be left open after the error, or the next change would silently join it.
  EXPECT_FALSE(module_.Database1.InTransaction());

  // The delete that works: all three go, the total follows.
  d_->UpdQ_Item_Pedido.DeleteSQL.SetText(
      "DELETE FROM TALVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = :OLD_SEQUENCIAL_ITEM_PEDIDO");
  // The failed run read the items again or may have moved the position, so the row is located once
  // more before the second attempt.
  d_->Q_Item_Pedido.Locate("SEQUENCIAL_ITEM_PEDIDO", db::Value(2));
  messages->ExpectDlg("Deseja excluir registro?", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
  d_->B_ExcluiClick(d_->B_Exclui);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.ITEM_PEDIDO_EXPORTACAO"), 0);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.PEDIDO_DISTRIBUICAO_REDE"), 0);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.ITEM_PEDIDO"), 1);
  EXPECT_EQ(f->MainTable.FieldByName("VALOR_TOTAL").AsFloat(), 20);
  EXPECT_EQ(d_->Q_Item_Pedido.RecordCount(), 1) << "the grid shows what the database holds";
  EXPECT_FALSE(d_->DBEdit6->Enabled()) << "the condition stays fixed while the order has items";

  // "No" deletes nothing; an empty grid only marks the query to be redone.
  messages->ExpectDlg("Deseja excluir registro?", ui::mtConfirmation, ui::mbYesNo, ui::mrNo);
  // The answer No leaves before anything is stored or deleted.
  d_->B_ExcluiClick(d_->B_Exclui);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.ITEM_PEDIDO"), 1);
  Sql("DELETE TALVO_VEN.ITEM_PEDIDO");
  d_->ReabreItens();
  // Set to 0 first so that the change to 1 can be seen. With no item there is no question to the
  // user either, and none was queued.
  d_->realiza_consulta = 0;
  d_->B_ExcluiClick(d_->B_Exclui);
  EXPECT_EQ(d_->realiza_consulta, 1);
  messages->VerifyDone();
  if (f->MainTable.State() != db::DataSetState::Browse) f->MainTable.Cancel();
}

// Adding an item stores what was typed in the header first, also on an order that may no longer
// change (one generated from another order): the typed text is never dropped without a word.
TEST_F(DigitacaoPedidoDetalhe, AddingAnItemStoresTheTypedHeaderFirst) {
  // An order generated from another one may not change its items' header freely, but text already
  // typed into it still has to be stored before the item screen opens.
  Pedido(5001);
  Sql("UPDATE TALVO_VEN.PEDIDO SET SEQUENCIAL_PEDIDO_ORIGEM = 4000 WHERE SEQUENCIAL_PEDIDO = 5001");
  Lista();
  Localiza(5001);
  Detalhe();
  d_->ReabreItens();
  // Confirms the premise: the order counts as not changeable. If this were true, the test would
  // only repeat the ordinary case.
  ASSERT_FALSE(d_->alterarPedido());
  d_->B_Adiciona->SetEnabled(true);
  f->MainTable.Edit();
  f->MainTable.FieldByName("PEDIDO_CLIENTE").SetAsString("OC-9");
  bool aberta = false;
  // Stands in for the item screen. It cancels the row that was inserted for it, as leaving the
  // real screen without an item would.
  dialogs->On("TF_DigitacaoPedidoDetalheProduto", [&](ui::Form&) {
    aberta = true;
    d_->Q_Item_Pedido.Cancel();
    return ui::mrCancel;
  });
  d_->B_AdicionaClick(d_->B_Adiciona);
  // The header was stored and the way went on to the item screen, instead of ending at the save.
  EXPECT_TRUE(aberta);
  EXPECT_EQ(session_->QueryValue("SELECT PEDIDO_CLIENTE FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 5001").AsString(),
            "OC-9");
  // After the save the header returns to edit mode, so the user can go on typing in it.
  EXPECT_EQ(f->MainTable.State(), db::DataSetState::Edit) << "back to editing";
  EXPECT_FALSE(module_.Database1.InTransaction());
  if (f->MainTable.State() != db::DataSetState::Browse) f->MainTable.Cancel();
}

// --- opening modes ----------------------------------------------------------------------------

TEST_F(DigitacaoPedidoDetalhe, OpeningModesDecideWhatMayChange) {
  // Every way into the detail is taken once, and a snapshot of eight switches is compared with the
  // expected one. The detail is opened modally, so the snapshot is taken by the dialog script
  // while it shows.
  Pedido(5001);
  Item(1, 5001, 2, 10);
  Pedido(5003);
  // This row marks order 5003 as generated by a transfer order, which locks it completely.
  Sql("INSERT INTO TALVO_PCP.ORDEM_TRANSFERENCIA (ID_ORDEM_TRANSFERENCIA, TRANSF_SEQUENCIAL_PEDIDO) VALUES (1, 5003)");
  Lista();
  // Field order matters, because both the snapshot and the expected values are written
  // positionally.
  struct Estado {
    bool cliente, representante, adiciona, exclui, grava, menuGrava, descontos, romaneio;
    // Lets the test compare two snapshots in one step.
    bool operator==(const Estado&) const = default;
  };
  auto estadoDe = [](TF_DigitacaoPedidoDetalhe& d) {
    return Estado{d.DBEdit4->Enabled(), d.DBEdit1->Enabled(), d.B_Adiciona->Enabled(), d.B_Exclui->Enabled(),
                  d.B_Grava->Enabled(), d.Grava1->Enabled, d.TabSheet1->TabVisible(), d.FEdicaoDoRomaneio};
  };
  // Installs the script that fills the two variables of the loop. They are captured by reference,
  // so the script must not be used after the loop's round has ended; each round installs a new
  // one.
  auto observa = [&](Estado& visto, bool& primeiroCampo) {
    dialogs->On("TF_DigitacaoPedidoDetalhe", [&](ui::Form& form) -> int {
      auto& d = static_cast<TF_DigitacaoPedidoDetalhe&>(form);
      visto = estadoDe(d);
      primeiroCampo = d.FirstTabField == d.DBEdit1;
      EXPECT_EQ(F_DigitacaoPedidoDetalhe, &d);
      // The product tab has to be in front in each mode, and the form must be registered globally
      // before the script sees it.
      EXPECT_EQ(d.PageControl1->ActivePage(), d.Tab_Produto);
      // A new order is still being inserted at this point; it is dropped so that it does not
      // remain as an unsaved row.
      if (d.MainTable->State() == db::DataSetState::Insert) d.MainTable->Cancel();
      return ui::mrCancel;
    });
  };
  // Each row opens the detail in its own way, so the opening is a function and not data. The
  // difference between the first two rows is that client and representative are fixed once the
  // order exists.
  struct Caso {
    const char* nome;
    std::function<void()> abre;
    Estado esperado;
  } casos[] = {
      {"new order", [&] { f->B_Novo->Click(); }, {true, true, true, true, true, true, false, false}},
      {"existing order: the parties are fixed",
       [&] {
         Localiza(5001);
         f->B_Altera->Click();
       },
       {false, false, true, true, true, true, false, false}},
      {"from billing's \"&Editar Pedido\"",
       [&] {
         // This way uses an order list created for a single order, without its window being used.
         // The last switch of the snapshot is true only here: the detail knows that it was called
         // from billing.
         auto edicao = CriaEdicaoPedidoDigitacao(f);
         edicao->SetOrigem("CA");
         db::Query& lista = edicao->MainTable();
         // Puts a condition on the order's number in the place that the statement reserves for
         // filters, so the parameter it names has to be set below.
         SubstituiNoSql(lista, "/*FILTRO_PEDIDO*/", " AND PEDIDO.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO ");
         for (const char* p : {"SOMENTE_AGUARDANDO_LIBERACAO", "REGIAO_VENDA", "CODIGO_EQUIPE_VENDA", "CONSULTA"})
           lista.ParamByName(p).SetAsInteger(0);
         // The remaining parameters of the list. All have to be given before the query is opened.
         lista.ParamByName("CODIGO_EMPRESA").SetAsInteger(1);
         lista.ParamByName("SEQUENCIAL_PEDIDO").SetAsInteger(5001);
         lista.ParamByName("DATA").SetAsDateTime(hoje_);
         lista.ParamByName("DATA_FINAL").SetAsDateTime(hoje_);
         lista.Open();
         edicao->EditaPedido();
       },
       {false, false, true, true, true, true, false, true}},
      {"consultation context: no saving from the menu, no adding",
       [&] {
         // The origin "CO" opens the detail for consultation. It is set back right away, since the
         // same list serves the rows that follow.
         Localiza(5001);
         f->origem = "CO";
         f->B_Altera->Click();
         f->origem = "CA";
       },
       {false, false, false, false, true, false, false, false}},
      {"without the update right: read-only",
       [&] {
         // The second argument withdraws the right to update. The call after the click gives it
         // back for the last row.
         Sql("BEGIN TALVO.PKG_TALVO.SET_DIREITOS(0, 1, 0); END;");
         Localiza(5001);
         f->B_Altera->Click();
         Sql("BEGIN TALVO.PKG_TALVO.SET_DIREITOS(0, 0, 0); END;");
       },
       {false, false, false, false, false, false, false, false}},
      {"generated by a transfer order: everything locked",
       [&] {
         // A message precedes the opening here, so it has to be queued before the button is
         // pressed.
         Localiza(5003);
         messages->ExpectDlg("Pedido Gerado Automaticamente através do processo de Ordem de Transferência. Somente é "
                             "permitido visualizar os dados",
                             ui::mtInformation, ui::mbOK);
         f->B_Altera->Click();
       },
       {false, false, false, false, false, true, false, false}},
  };
  for (const Caso& c : casos) {
    // Fresh variables for each row: if the dialog did not open, the snapshot would stay all false
    // and the first field check would fail.
    Estado visto{};
    bool primeiroCampo = false;
    observa(visto, primeiroCampo);
    c.abre();
    messages->VerifyDone();
    EXPECT_EQ(visto, c.esperado) << c.nome;
    EXPECT_TRUE(primeiroCampo) << c.nome;
    // The global pointer must be empty after closing, whichever way the detail was opened.
    EXPECT_EQ(F_DigitacaoPedidoDetalhe, nullptr) << "released: " << c.nome;
  }
}

// What the show decides from the company, the user, the category and the
// order: each case changes a little, opens order 5001 and reads the screen.
TEST_F(DigitacaoPedidoDetalhe, ShowSetsTabsAndPanelsByCompanyCategoryAndOrder) {
  // One order is opened over and over, with the company, the user, the category or the order
  // changed in between. What the screen shows is turned into a map of short texts, and a row names
  // only the entries it cares about.
  Pedido(5001);
  Item(1, 5001, 4, 10);
  // Two places of the client, so that the row with another place can show that the right one of
  // them is picked.
  Sql("INSERT INTO TALVO_FIN.LOCAL_ENTREGA (SEQUENCIAL_LOCAL_ENTREGA, CODIGO_CLIENTE, CODIGO_LOCAL, ENDERECO, BAIRRO, "
      "CIDADE, CEP, UF) VALUES (7, 1, 'CD', 'RUA A', 'CENTRO', 'CAMPO GRANDE', '79002000', 'MS')");
  Sql("INSERT INTO TALVO_FIN.LOCAL_ENTREGA (SEQUENCIAL_LOCAL_ENTREGA, CODIGO_CLIENTE, CODIGO_LOCAL, ENDERECO, BAIRRO, "
      "CIDADE, CEP, UF) VALUES (8, 1, 'LJ', 'RUA B', 'VILA', 'CAMPO GRANDE', '79002001', 'MS')");
  Lista();
  // Turns the state of the screen into text so that the rows can name it. Several entries join two
  // facts with a slash, because the pair is what makes the case.
  auto observa = [](TF_DigitacaoPedidoDetalhe& d) {
    std::map<std::string, std::string> o;
    auto sn = [](bool b) { return std::string(b ? "sim" : "não"); };
    o["cortes"] = sn(d.btnListaCortesProdutos->Visible() && d.btnCortarProdutoPedido->Enabled());
    o["frete"] = sn(d.chkCobrarFrete->Visible() && d.dbValorFrete->Visible());
    // The two boxes exclude each other; "nenhum" would show that neither was ticked.
    o["local"] = d.check_outro->Checked() ? "outro" : d.check_enderecoprincipal->Checked() ? "principal" : "nenhum";
    o["localChave"] = d.DBLookupComboBox2->KeyValue();
    o["bairro"] = d.lb_bairro_local_entrega->Caption() + "|" + d.lb_uf_local_entrega->Caption();
    // After the slash comes the number of history rows, or "-" if the query was not opened. This
    // tells an order that was not delivered again ("não/-") from one whose history is empty
    // ("não/0").
    o["reentrega"] = sn(d.TbS_HistoricoReentrega->TabVisible()) + "/" +
                     (d.Q_HistoricoReentrega.Active() ? std::to_string(d.Q_HistoricoReentrega.RecordCount()) : "-");
    if (d.Q_HistoricoReentrega.Active() && !d.Q_HistoricoReentrega.IsEmpty()) {
      const auto& h = d.Q_HistoricoReentrega;
      // Only the first row is read. The expected text shows the reason as code and description, "5
      // - CLIENTE FECHADO", in place of the free text on the bulletin.
      o["historico"] = h.FieldByName("SEQUENCIAL_ROMANEIO_REENTREGA").AsString() + "|" +
                       h.FieldByName("ID_BOLETIM_OCORRENCIA_DEV").AsString() + "|" + h.FieldByName("MOTIVO").AsString() +
                       "|" + h.FieldByName("OBSERVACAO").AsString();
    }
    std::string lojas;
    // There are fifty store columns, found by their numbered names; the captions of the visible
    // ones are joined.
    for (int i = 1; i <= 50; ++i) {
      auto* c = d.Find<ui::GridColumn>("cxGridDistribuicaoRedeDBBTVQUANTIDADE_" + std::to_string(i));
      if (c->Visible()) lojas += c->Caption() + ";";
    }
    // A caption is the client's code and its name on two lines, with a long trade name cut:
    // 'SUPERMERCADO CENTRAL' appears as 'SUPERMERCAD', eleven characters.
    o["rede"] = sn(d.tabDistribuicaoRede->TabVisible()) + "/" + lojas;
    // The company names of the stores, read for the first fifteen slots only.
    if (d.Q_ItemDistribuicaoRede.Active() && !d.Q_ItemDistribuicaoRede.IsEmpty()) {
      const auto& q = d.Q_ItemDistribuicaoRede;
      // The last part proves the range of the names: field 15 exists and field 16 does not, so the
      // text must end in "15" and not "1516".
      o["razao"] = q.FieldByName("RAZAO_SOCIAL_2").AsString() + "|" + q.FieldByName("RAZAO_SOCIAL_5").AsString() + "|" +
                   (q.FindField("RAZAO_SOCIAL_15") ? "15" : "") + (q.FindField("RAZAO_SOCIAL_16") ? "16" : "");
    }
    o["exportacao"] = sn(d.Tab_Exp->TabVisible());
    o["remessa"] = sn(d.tabRemessaContaOrdem->TabVisible());
    o["boletim"] = sn(d.gbAdicionaItensBO->Visible()) + "/" + sn(d.B_AdicionaItens->Enabled());
    o["mix"] = sn(d.gbQtdeNegociadaMixProduto->Visible()) + "/" + sn(d.QuantidadePrevista_OK);
    o["reservado"] = sn(d.pnlNumeroReservado->Visible());
    o["indice"] = d.vIndiceDolar;
    o["obsCorpo"] = sn(d.gbObservacaoCorpoNota->Visible());
    // Read from a flag and not from a control. The two rows on the stock quota show that the
    // order's own setting decides, even when its category says otherwise.
    o["cota"] = sn(d.vValidarCotaEstoqueComercial);
    o["tabelas"] = sn(d.Find<ui::GridColumn>("cxGridItensDBTVNUMERO_TABELA")->Visible()) + "/" +
                   sn(d.cxGridItensDBTV->ColumnAutoWidth());
    return o;
  };
  struct Caso {
    const char* nome;
    // No transaction is used here, so each row brings the statements that take its changes back.
    // The row on the bulletin that did not go out again relies on the bulletins left by the row
    // before it, whose clean-up removes only their delivery record; the two must stay next to each
    // other.
    std::vector<std::string> ajuste, desfaz;
    std::string origem;
    std::map<std::string, std::string> esperado;
  } casos[] = {
      {"a plain order",
       {},
       {},
       "",
       {{"cortes", "não"}, {"frete", "não"}, {"local", "principal"}, {"localChave", ""}, {"bairro", "|"},
        {"obsCorpo", "não"},
        {"reentrega", "não/-"}, {"rede", "não/"}, {"exportacao", "não"}, {"remessa", "não"}, {"boletim", "não/não"},
        {"mix", "não/sim"}, {"reservado", "não"}, {"cota", "não"}, {"tabelas", "não/sim"}}},
      {"a table per item: its columns, widths set by hand",
       {"UPDATE TALVO.CONFIG_TALVO SET MULTI_TABELA_APP_PEDIDO = 1"},
       {"UPDATE TALVO.CONFIG_TALVO SET MULTI_TABELA_APP_PEDIDO = 0"},
       "",
       {{"tabelas", "sim/não"}}},
      {"the stock quota is the order's own, not its category's",
       {"UPDATE TALVO_VEN.CATEGORIA_PEDIDO SET UTILIZA_COTA_ESTOQUE = 1"},
       {"UPDATE TALVO_VEN.CATEGORIA_PEDIDO SET UTILIZA_COTA_ESTOQUE = 0"},
       "",
       {{"cota", "não"}}},
      {"an order that uses the stock quota",
       {"UPDATE TALVO_VEN.PEDIDO SET UTILIZA_COTA_ESTOQUE = 1 WHERE SEQUENCIAL_PEDIDO = 5001"},
       {"UPDATE TALVO_VEN.PEDIDO SET UTILIZA_COTA_ESTOQUE = NULL"},
       "",
       {{"cota", "sim"}}},
      {"automatic cuts and freight for a user who sees it",
       {"UPDATE TALVO_VEN.PARAMETROS SET CORTE_AUTOMATICO_PEDIDO = 1, UTILIZA_FRETE_PEDIDO = 1",
        "UPDATE TALVO_RH.FUNCIONARIO SET VISUALIZA_FRETE_PEDIDO = 1 WHERE ID_FUNCIONARIO = 1"},
       {"UPDATE TALVO_VEN.PARAMETROS SET CORTE_AUTOMATICO_PEDIDO = 0, UTILIZA_FRETE_PEDIDO = 0",
        "UPDATE TALVO_RH.FUNCIONARIO SET VISUALIZA_FRETE_PEDIDO = 0"},
       "",
       {{"cortes", "sim"}, {"frete", "sim"}}},
      {"the invoice-body observations shown by the company",
       {"UPDATE TALVO_VEN.PARAMETROS SET PED_EXIBIR_OBS_CORPO = 1"},
       {"UPDATE TALVO_VEN.PARAMETROS SET PED_EXIBIR_OBS_CORPO = 0"},
       "",
       {{"obsCorpo", "sim"}}},
      {"freight used by the company, not shown to this user",
       {"UPDATE TALVO_VEN.PARAMETROS SET UTILIZA_FRETE_PEDIDO = 1"},
       {"UPDATE TALVO_VEN.PARAMETROS SET UTILIZA_FRETE_PEDIDO = 0"},
       "",
       {{"frete", "não"}}},
      {"another delivery place",
       {"UPDATE TALVO_VEN.PEDIDO SET SEQUENCIAL_LOCAL_ENTREGA = 8 WHERE SEQUENCIAL_PEDIDO = 5001"},
       {"UPDATE TALVO_VEN.PEDIDO SET SEQUENCIAL_LOCAL_ENTREGA = NULL WHERE SEQUENCIAL_PEDIDO = 5001"},
       "",
       {{"local", "outro"}, {"localChave", "8"}, {"bairro", "Bairro: VILA|UF: MS"}}},
      {"a re-delivered order shows its history",
       {"UPDATE TALVO_VEN.PEDIDO SET REENTREGA = 1 WHERE SEQUENCIAL_PEDIDO = 5001",
        "INSERT INTO TALVO_VEN.MOTIVO_DEVOLUCAO_VENDA (CODIGO_MOTIVO_DEVOLUCAO_VENDA, DESCRICAO) VALUES (5, "
        "'CLIENTE FECHADO')",
        "INSERT INTO TALVO_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PEDIDO, OPERACAO, MOTIVO, "
        "CODIGO_MOTIVO_DEVOLUCAO_VENDA, OBSERVACAO) VALUES (1, 5001, 'R', 'FECHADO', 5, 'VOLTA NA QUINTA')",
        "INSERT INTO TALVO_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PEDIDO, OPERACAO, MOTIVO) "
        "VALUES (2, 5001, 'D', 'AVARIA')",
        "INSERT INTO TALVO_VEN.CONTROLE_PEDIDO_ENTREGAS (ID_CONTROLE_PEDIDO_ENTREGAS, SEQUENCIAL_PEDIDO, "
        "SEQUENCIAL_ROMANEIO, ID_BOLETIM_OCORRENCIA_DEV, USUARIO, DATA) VALUES (1, 5001, 31, 1, 'VEND_A', SYSDATE)",
        "INSERT INTO TALVO_VEN.CONTROLE_PEDIDO_ENTREGAS (ID_CONTROLE_PEDIDO_ENTREGAS, SEQUENCIAL_PEDIDO, "
        "SEQUENCIAL_ROMANEIO, ID_BOLETIM_OCORRENCIA_DEV, USUARIO, DATA) VALUES (2, 5001, 32, 2, 'VEND_A', SYSDATE)"},
       {"UPDATE TALVO_VEN.PEDIDO SET REENTREGA = 0 WHERE SEQUENCIAL_PEDIDO = 5001",
        "DELETE TALVO_VEN.CONTROLE_PEDIDO_ENTREGAS WHERE ID_BOLETIM_OCORRENCIA_DEV = 1"},
       "",
       {{"reentrega", "sim/1"}, {"historico", "31|1|5 - CLIENTE FECHADO|VOLTA NA QUINTA"}}},
      {"re-delivered, but its bulletin never went out again", {"UPDATE TALVO_VEN.PEDIDO SET REENTREGA = 1"},
       {"UPDATE TALVO_VEN.PEDIDO SET REENTREGA = 0", "DELETE TALVO_VEN.BOLETIM_OCORRENCIA_DEV"}, "",
       {{"reentrega", "não/0"}}},
      {"distributed over two stores",
       {"UPDATE TALVO_VEN.PEDIDO SET DISTRIBUICAO_REDE = 1 WHERE SEQUENCIAL_PEDIDO = 5001",
        "INSERT INTO TALVO_VEN.PEDIDO_DISTRIBUICAO_REDE (ID_PEDIDO_DISTRIBUICAO_REDE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, CODIGO_CLIENTE_2, "
        "QUANTIDADE_2, CODIGO_CLIENTE_5, QUANTIDADE_5) VALUES (TALVO_VEN.SQ_PEDIDO_DISTRIBUICAO_REDE.NEXTVAL, 1, 5001, 2, 1, 1, 3)",
        "UPDATE TALVO_FIN.CLIENTE SET NOME_FANTAZIA = 'SUPERMERCADO CENTRAL' WHERE CODIGO_CLIENTE = 1"},
       {"UPDATE TALVO_VEN.PEDIDO SET DISTRIBUICAO_REDE = 0", "DELETE TALVO_VEN.PEDIDO_DISTRIBUICAO_REDE"},
       "",
       {{"rede", "sim/2\rC2;1\rSUPERMERCAD;"}, {"razao", "CLIENTE 2 LTDA|CLIENTE 1 LTDA|15"}}},
      {"an export category that also sends a remittance",
       {"UPDATE TALVO_VEN.CATEGORIA_PEDIDO SET SUB_OPERACAO = 'EXP', GERAR_NOTA_REMESSA = 1"},
       {"UPDATE TALVO_VEN.CATEGORIA_PEDIDO SET SUB_OPERACAO = NULL, GERAR_NOTA_REMESSA = 0"},
       "",
       {{"exportacao", "sim"}, {"remessa", "sim"}}},
      {"re-invoicing from a return bulletin", {}, {}, "BO", {{"boletim", "sim/sim"}}},
      {"a table negotiated per order asks the planned mix quantity",
       {"UPDATE TALVO_VEN.TABELA_PRECO SET TIPO_QTDE_NEGOCIADA = 'P', VARIACAO_UNIDADE_VENDIDA = 1"},
       {"UPDATE TALVO_VEN.TABELA_PRECO SET TIPO_QTDE_NEGOCIADA = NULL, VARIACAO_UNIDADE_VENDIDA = 0"},
       "",
       {{"mix", "sim/não"}}},
      {"reserved numbers and the price index of a company in Paraguay",
       {"UPDATE TALVO.CONFIG_TALVO SET CODIGO_PAIS_EMPRESA = 5860",
        "UPDATE TALVO_VEN.CATEGORIA_PEDIDO SET UTILIZA_NUMERACAO_NF_RESERVADA = 1",
        "INSERT INTO TALVO_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (7, 'DOLAR')",
        "UPDATE TALVO_VEN.TABELA_PRECO SET CODIGO_INDICE = 7, CODIGO_EMPRESA = 1"},
       {"UPDATE TALVO.CONFIG_TALVO SET CODIGO_PAIS_EMPRESA = 1058",
        "UPDATE TALVO_VEN.CATEGORIA_PEDIDO SET UTILIZA_NUMERACAO_NF_RESERVADA = 0",
        "UPDATE TALVO_VEN.TABELA_PRECO SET CODIGO_INDICE = NULL"},
       "",
       {{"reservado", "sim"}, {"indice", "7"}}},
  };
  for (const Caso& c : casos) {
    for (const std::string& s : c.ajuste) Sql(s);
    std::map<std::string, std::string> visto;
    dialogs->On("TF_DigitacaoPedidoDetalhe", [&](ui::Form& form) -> int {
      // The snapshot is taken while the detail shows, and the form is left at once without
      // changes.
      visto = observa(static_cast<TF_DigitacaoPedidoDetalhe&>(form));
      return ui::mrCancel;
    });
    // Company settings are held by the list, so a change to them in the table has no effect until
    // they are read again.
    f->ReabreParametros();
    // An empty origin stands for the ordinary "CA"; only the row on return bulletins uses another.
    f->origem = c.origem.empty() ? "CA" : c.origem;
    Localiza(5001);
    f->B_Altera->Click();
    f->origem = "CA";
    // A key that the snapshot does not hold reads as an empty text and is reported as a
    // difference, not skipped.
    for (const auto& [chave, valor] : c.esperado) EXPECT_EQ(visto[chave], valor) << c.nome << ": " << chave;
    for (const std::string& s : c.desfaz) Sql(s);
  }
}

// The order's gross weight: a weight item by its quantity, a unit item by its
// product's net weight (per kilogram unit, or per box of the packing
// quantity), a cancelled item not at all; shown with three decimals.
TEST_F(DigitacaoPedidoDetalhe, TheOrdersGrossWeightByItemKindWithThreeDecimals) {
  // Four items of different kinds are added up to one weight, and then each row is read for its
  // own weight per unit.
  Sql("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, UNIDADE_MEDIDA, UNIDADE_PESO, "
      "PESO_LIQUIDO) VALUES (2, '200', 'LINGUICA 1KG', 'UN', 'KG', 2.5)");
  Sql("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, UNIDADE_MEDIDA, PESO_LIQUIDO, "
      "QUANTIDADE_EMBALAGEM) VALUES (3, '300', 'HAMBURGUER CX', 'CX', 12, 4)");
  Pedido(5001);
  Item(1, 5001, 1234.5, 10);  // weight item: 1234.5
  // Inserts an item sold by unit, type "U". The label is optional; "CANCELADO" in it takes the
  // item out of the order's weight.
  auto unidade = [&](int id, int produto, double quantidade, const char* rotulo) {
    session_->ExecuteWith(
        "INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, "
        "QUANTIDADE_ORIGINAL, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, EXPEDIDO, ROTULO) VALUES (:i, 5001, :p, :q, :q, 1, "
        "'U', 0, :r)",
        {{"i", db::Value(id)}, {"p", db::Value(produto)}, {"q", db::Value(quantidade)},
         {"r", rotulo ? db::Value(rotulo) : db::Value()}});
  };
  unidade(2, 2, 3, nullptr);            // 3 x 2.5 = 7.5
  unidade(3, 3, 2, nullptr);            // 2 x 12 / 4 = 6
  unidade(4, 2, 100, "CANCELADO");      // nothing
  Lista();
  Localiza(5001);
  Detalhe();
  d_->ReabreItens();
  // A reference to the field, so the value and its display text belong to the same reading.
  const db::Field& peso = d_->Q_Peso.FieldByName("PESO_BRUTO");
  // 1234.5 by weight, plus 3 x 2.5 = 7.5 and 2 x 12 / 4 = 6, makes 1248. The 100 units of the
  // cancelled item would add 250.
  EXPECT_NEAR(peso.AsFloat(), 1248.0, 1e-9);
  EXPECT_EQ(peso.DisplayText(), "1.248,000");

  // Each item row: its line from 0, whether it may load today's production, and its
  // product's weight per unit sold (per kilogram unit, else per box).
  Sql("UPDATE TALVO_VEN.ITEM_PEDIDO SET PERMITE_CARREGAR_PRODUCAO_DIA = 1 WHERE SEQUENCIAL_ITEM_PEDIDO = 3");
  // The flag on item 3 was changed in the table, so the rows have to be read again.
  d_->ReabreItens();
  std::vector<std::string> linhas;
  // Walks the open query from its first row. Each line is put together as number, loading
  // permission and weight of one unit.
  for (d_->Q_Item_Pedido.First(); !d_->Q_Item_Pedido.Eof(); d_->Q_Item_Pedido.Next()) {
    const db::Query& q = d_->Q_Item_Pedido;
    linhas.push_back(q.FieldByName("NUM_LINHA").AsString() + "|" + q.FieldByName("SITUACAO_PERMITE_CARREGAR").AsString() +
                     "|" + db::FormatFloat("0.###", q.FieldByName("PESO_BRUTO").AsFloat()));
  }
  // The line numbers start at 0. Item 3 weighs 12 / 4 = 3 per unit, and the cancelled item 4 still
  // shows its product's 2.5, because the label affects only the order's sum.
  EXPECT_EQ(linhas, (std::vector<std::string>{"0|Não|1", "1|Não|2,5", "2|Sim|3", "3|Não|2,5"}));
}

// A representative typing his own new order by sales team gets his one team.
TEST_F(DigitacaoPedidoDetalhe, NewOrderOfARepresentativeTakesHisOnlySalesTeam) {
  // Ties the signed-in user to entity 90, which is the representative. This is what makes the
  // detail treat him as typing his own order.
  Bind("UPDATE TALVO_RH.FUNCIONARIO SET ID_ENTIDADE = 90 WHERE USERNAME = :u");
  Sql("UPDATE TALVO_VEN.PARAMETROS SET FILTRO_DIGITACAO_PEDIDO = 'E'");
  // Two teams with codes 10 and 20; the user belongs to both. The choice can therefore depend only
  // on the teams the representative is a member of.
  for (int equipe : {1, 2}) {
    Sql("INSERT INTO TALVO_VEN.EQUIPE_VENDA (ID_EQUIPE_VENDA, CODIGO_EQUIPE_VENDA, DESCRICAO) VALUES (" +
        std::to_string(equipe) + ", " + std::to_string(equipe * 10) + ", 'EQUIPE " + std::to_string(equipe) + "')");
    Bind("INSERT INTO TALVO_VEN.EQUIPE_VENDA_USUARIO (ID_EQUIPE_VENDA, USERNAME) VALUES (" + std::to_string(equipe) +
         ", :u)");
  }
  Sql("INSERT INTO TALVO_VEN.EQUIPE_VENDA_MEMBRO (ID_EQUIPE_VENDA, CODIGO_REPRESENTANTE) VALUES (1, 90)");
  Lista();
  // The second row adds to the first, so the representative is then a member of both teams and no
  // team may be proposed.
  struct Caso {
    const char* nome;
    std::vector<std::string> ajuste;
    std::string equipe, descricao;
  } casos[] = {
      {"member of one team", {}, "10", "EQUIPE 1"},
      {"member of two teams: none is chosen",
       {"INSERT INTO TALVO_VEN.EQUIPE_VENDA_MEMBRO (ID_EQUIPE_VENDA, CODIGO_REPRESENTANTE) VALUES (2, 90)"}, "", ""},
  };
  for (const Caso& c : casos) {
    for (const std::string& s : c.ajuste) Sql(s);
    // A start value that the screen does not produce. If the dialog did not run, the comparison
    // would fail instead of passing on an empty text.
    std::string equipe = "?", descricao = "?";
    dialogs->On("TF_DigitacaoPedidoDetalhe", [&](ui::Form& form) -> int {
      auto& d = static_cast<TF_DigitacaoPedidoDetalhe&>(form);
      // The flag is checked in both rows, since without it a missing team would have another
      // cause.
      EXPECT_TRUE(d.vRepresentanteDigitando) << c.nome;
      equipe = d.MainTable->FieldByName("CODIGO_EQUIPE_VENDA").AsString();
      descricao = d.MainTable->FieldByName("DESCRICAO_EQUIPE_VENDA").AsString();
      // The new order is not stored; only its proposed values were of interest.
      d.MainTable->Cancel();
      return ui::mrCancel;
    });
    f->B_Novo->Click();
    EXPECT_EQ(equipe, c.equipe) << c.nome;
    EXPECT_EQ(descricao, c.descricao) << c.nome;
  }
}

// --- an order typed and saved -------------------------------------------------------------------

TEST_F(DigitacaoPedidoDetalhe, NewOrderTypedAndSavedWritesOneRowAndARefusedOneNothing) {
  // Goes the whole way of a user: opening a new order, typing the header field by field, saving,
  // and then a second order that is refused at the client. The table must end with a single order.
  Lista();
  f->B_Localiza->Click();
  // Leaving the field is what starts the checks, and a field counts as typed only with the
  // modified mark; text set without it could be passed over.
  auto digita = [](ui::DBEdit* e, const std::string& texto) {
    e->SetText(texto);
    e->SetModified(true);  // as typed by the user
    e->DoExit();
  };
  // Scripts one new order. With a text in recusa the client is expected to be refused with it,
  // otherwise the order is completed and saved.
  auto pedido = [&](const std::string& cliente, const std::string& recusa) {
    dialogs->On("TF_DigitacaoPedidoDetalhe", [&, cliente, recusa, rodada = 0](ui::Form& form) mutable -> int {
      auto& d = static_cast<TF_DigitacaoPedidoDetalhe&>(form);
      // A second round means that the save left the screen open. The order is dropped then, so
      // that the test fails at its assertions instead of looping.
      if (rodada++ > 0) {
        d.MainTable->Cancel();
        return ui::mrCancel;
      }
      // The representative comes first, because the client is checked against him.
      digita(d.DBEdit1, "90");
      // A client of another representative is refused as it is left.
      if (!recusa.empty()) {
        messages->ExpectDlg(recusa, ui::mtWarning, ui::mbOK);
        // The field's exit has to throw here, and the next line makes sure the refused code did
        // not stay in the record.
        EXPECT_THROW(digita(d.DBEdit4, cliente), ui::EAbort);
        EXPECT_TRUE(d.MainTable->FieldByName("CODIGO_CLIENTE").IsNull()) << "the refused client is not kept";
        // refused: the user leaves without saving
        d.MainTable->Cancel();
        return ui::mrCancel;
      }
      digita(d.DBEdit4, cliente);
      // Category, price table and condition follow. The condition is typed by its code, 30, and is
      // stored later by its key, 1.
      digita(d.DBEdit3, "1");
      digita(d.DBEdit5, "1");
      digita(d.DBEdit6, "30");
      // The last header part opens the item entry by itself (left here without an item).
      int itens = 0;
      // The script for the item screen is installed before the last field is left, since that exit
      // opens the screen by itself.
      dialogs->On("TF_DigitacaoPedidoDetalheProduto", [&itens, &d](ui::Form&) -> int {
        ++itens;
        d.Q_Item_Pedido.Cancel();
        return ui::mrCancel;
      });
      digita(d.DBEdit11, "1");
      // Once and not twice: the item entry belongs to the moment the header becomes complete.
      EXPECT_EQ(itens, 1);
      // An open order off any load list is offered to be closed first; No saves it open.
      messages->ExpectDlg("Fechar o pedido?", ui::mtConfirmation, ui::mbYesNo, ui::mrNo);
      d.B_Grava->Click();
      // The result set by the save closes the dialog.
      return d.GetModalResult();
    });
    f->B_Novo->Click();
    messages->VerifyDone();
  };
  // A complete order first. It remains in the table, so the count after the refused one must be 1
  // again.
  pedido("1", "");
  ASSERT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.PEDIDO"), 1);
  // One text for eleven columns. S/N is what the client's order number becomes when nothing was
  // typed, region 1 came with the client, and the last 0 says that the order was left open after
  // the answer No.
  EXPECT_EQ(session_->QueryValue("SELECT CODIGO_CLIENTE || '|' || CODIGO_REPRESENTANTE || '|' || SEQUENCIAL_TABELA_PRECO "
                                 "|| '|' || SEQUENCIAL_CONDICAO_PAGAMENTO || '|' || ID_ESPECIE_COBRANCA || '|' || "
                                 "PEDIDO_CLIENTE || '|' || SITUACAO || '|' || TIPO_FRETE || '|' || SEQUENCIAL_REGIAO_VENDA "
                                 "|| '|' || USUARIO_DIGITACAO || '|' || FECHADO FROM TALVO_VEN.PEDIDO")
                .AsString(),
            "1|90|1|1|1|S/N|A|C|1|" + usuario_ + "|0");
  // Joined with the order, so an occurrence under another number would not be counted.
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.OCORRENCIA_PEDIDO O JOIN TALVO_VEN.PEDIDO P "
                  "ON P.SEQUENCIAL_PEDIDO = O.SEQUENCIAL_PEDIDO"),
            1);
  EXPECT_EQ(f->MainTable.FieldByName("SEQUENCIAL_PEDIDO").AsFloat(), Conta("SELECT SEQUENCIAL_PEDIDO FROM TALVO_VEN.PEDIDO"))
      << "the list finds the new order again";

  // Client 2 is not the representative's: refused, nothing stored.
  Sql("DELETE TALVO_FIN.CLIENTE_REPRESENTANTE WHERE CODIGO_CLIENTE = 2");
  pedido("2", "Este Cliente não é deste Representante!");
  // The refused order left neither a second row nor changed the first.
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.PEDIDO"), 1);
}

TEST_F(DigitacaoPedidoDetalhe, NewItemRowsAreRefusedOrGetTheirDefaults) {
  // An item row is inserted for five situations. Two are refused before the row exists; the other
  // three differ in the way of shipping and the permission to load from the day's production.
  Pedido(5001);
  // A table negotiated per order, which makes the planned quantity a condition for adding items.
  Sql("UPDATE TALVO_VEN.TABELA_PRECO SET TIPO_QTDE_NEGOCIADA = 'P', VARIACAO_UNIDADE_VENDIDA = 1");
  Lista();
  // A status of "N" does not stop the insertion, as the last row shows; "B" alone does. The mix
  // rule needs both the table's kind and a planned quantity of 0.
  struct Caso {
    const char* nome;
    const char* sintegra;
    double prevista;
    bool devolucao;        // the return-invoice panel is shown
    const char* calculo;   // CALCULO_FATURAMENTO
    std::string recusa;    // "" when the row is inserted
    const char* modo;
    int carregaDia;
  } casos[] = {
      {"blocked at the tax authority", "B", 10, false, nullptr,
       "Operação não permitida! O Cliente está com a Situação Bloqueado na Sefaz", nullptr, 0},
      {"mix order without planned quantity", "H", 0, false, nullptr,
       "Operação não permitida, foi utilizado Tabela de Preço que possui Quantidade Negociada por Pedido (Mix de "
       "Produtos) e não foi informado a Quantidade Prevista!",
       nullptr, 0},
      {"reader shipping by default", "H", 10, false, nullptr, "", "L", 0},
      {"a return invoice ships by hand", "H", 10, true, nullptr, "", "B", 0},
      {"METODO_J loads from the day's production", "N", 10, false, "METODO_J", "", "L", 1},
  };
  for (const Caso& c : casos) {
    session_->ExecuteWith("UPDATE TALVO_VEN.PEDIDO SET SITUACAO_SINTEGRA = :s, QUANTIDADE_PREVISTA = :q",
                          {{"s", db::Value(c.sintegra)}, {"q", db::Value(c.prevista)}});
    session_->ExecuteWith("UPDATE TALVO.CONFIG_TALVO SET CALCULO_FATURAMENTO = :c",
                          {{"c", c.calculo ? db::Value(c.calculo) : db::Value()}});
    Localiza(5001);
    if (!d_) Detalhe();
    d_->EsqueceLeiturasDoPedido();  // the setting changed as between two openings
    // Set by hand because it is normally decided while the detail opens, which this test does not
    // go through.
    f->vExibirQtdeNegociadaMixProduto = true;
    d_->pnlNotaDevolucao->SetVisible(c.devolucao);
    // Reads the items for the changed order and ends a row that an earlier case might have left
    // open.
    d_->ReabreItens();
    if (!c.recusa.empty()) {
      messages->ExpectDlg(c.recusa, ui::mtError, ui::mbOK);
      // The refusal comes from the insertion itself, so no half-filled row is left to cancel, and
      // the loop goes on.
      EXPECT_THROW(d_->Q_Item_Pedido.Insert(), ui::EAbort) << c.nome;
      messages->VerifyDone();
      continue;
    }
    d_->Q_Item_Pedido.Insert();
    auto campo = [&](const char* n) { return d_->Q_Item_Pedido.FieldByName(n).AsString(); };
    // For the reader row this is "5001U00L0": order, unit type, discount 0, cost 0, shipping mode
    // "L", and 0 for the day's production. A return invoice changes the "L" to "B", METODO_J the
    // last 0 to 1.
    EXPECT_EQ(campo("SEQUENCIAL_PEDIDO") + campo("TIPO_UNIDADE_MEDIDA") + campo("DESCONTO") + campo("PRECO_CUSTO") +
                  campo("MODO_EMBARQUE") + campo("PERMITE_CARREGAR_PRODUCAO_DIA"),
              std::string("5001U00") + c.modo + std::to_string(c.carregaDia))
        << c.nome;
    // The key is assigned on insertion, before the row is saved.
    EXPECT_FALSE(d_->Q_Item_Pedido.FieldByName("SEQUENCIAL_ITEM_PEDIDO").IsNull());
    d_->Q_Item_Pedido.Cancel();
  }
}

TEST_F(DigitacaoPedidoDetalhe, CreditRequestButtonFollowsTheControlAndTheUsersRight) {
  // Two independent conditions: the company's control shows or hides the button, the user's right
  // enables it. The hint explains a disabled button.
  Pedido(5001);
  Lista();
  Localiza(5001);
  Detalhe();
  // With no row for the user the button stays hidden even though the control is on; its enabled
  // state is then not part of the rule and is not compared.
  struct Caso {
    const char* nome;
    int controle;
    int solicita;  // -1: no row for the user
    bool visivel, habilitado;
    const char* dica;
  } casos[] = {
      {"no row for the user", 1, -1, false, false, ""},
      {"control on, may request", 1, 1, true, true, "Criar Solicitação de Crédito"},
      {"control on, may not", 1, 0, true, false, "Você não possui permissão para Solicitar Crédito!"},
      {"control off", 0, 1, false, true, "Criar Solicitação de Crédito"},
  };
  for (const Caso& c : casos) {
    // At most one row per user is wanted, so the old one goes before the row's value is inserted.
    Sql("DELETE TALVO_VEN.PERMISSAO_ANALISE_CREDITO");
    if (c.solicita >= 0)
      session_->ExecuteWith("INSERT INTO TALVO_VEN.PERMISSAO_ANALISE_CREDITO (USUARIO, SOLICITAR_CREDITO) VALUES (:u, :s)",
                            {{"u", db::Value(usuario_)}, {"s", db::Value(c.solicita)}});
    session_->ExecuteWith("UPDATE TALVO_VEN.PARAMETROS SET ATIVAR_CONTROLE_ANALI_CREDITO = :c",
                          {{"c", db::Value(c.controle)}});
    d_->EsqueceLeiturasDoPedido();  // the right changed as between two openings
    // Both start from values that differ from most expected ones, so that the method has to set
    // them and cannot pass on what the last case left.
    d_->B_SolicitaCredito->SetEnabled(false);
    d_->B_SolicitaCredito->SetHint("");
    d_->ValidaBotaoSolicitaCredito();
    // Visibility is asked relative to the group box. The window itself is not shown in this test,
    // and plain visibility would be false for each row.
    EXPECT_EQ(d_->B_SolicitaCredito->isVisibleTo(d_->gbSituacaoCliente), c.visivel) << c.nome;
    if (c.solicita >= 0) {
      EXPECT_EQ(d_->B_SolicitaCredito->Enabled(), c.habilitado) << c.nome;
      EXPECT_EQ(d_->B_SolicitaCredito->toolTip().toStdString(), c.dica) << c.nome;
    }
  }
}

// Prices at 2 and 4 places: halves go to the even neighbour on the decimal
// value the number stands for, never on its binary neighbour.
TEST(CasasDecimais, RoundingHalvesToEvenAndCuttingOnTheDecimalValue) {
  // Halves: 0.125 goes to 0.12 and 0.135 to 0.14, both ending on an even digit. The value 2.675 is
  // stored slightly below the half, where a binary rounding would give 2.67; taken as the decimal
  // it stands for, it gives 2.68.
  struct Caso {
    double valor;
    double dois, quatro, cortaDois, cortaQuatro;
  } casos[] = {
      {0.125, 0.12, 0.125, 0.12, 0.125},          {0.135, 0.14, 0.135, 0.13, 0.135},
      {1.005, 1.00, 1.005, 1.00, 1.005},          {2.675, 2.68, 2.675, 2.67, 2.675},
      {12.34567, 12.35, 12.3457, 12.34, 12.3456}, {9.99996, 10.00, 10.0000, 9.99, 9.9999},
      {0.00005, 0.00, 0.0000, 0.00, 0.0000},      {-2.675, -2.68, -2.675, -2.67, -2.675},
  };
  for (const Caso& c : casos) {
    // Four results per value: rounding at 2 and 4 places and cutting at both. 9.99996 rounds to
    // 10.00 and is cut to 9.99.
    EXPECT_DOUBLE_EQ(ArredondaCasas(2, c.valor), c.dois) << c.valor;
    EXPECT_DOUBLE_EQ(ArredondaCasas(4, c.valor), c.quatro) << c.valor;
    // Cutting moves towards zero, so -2.675 becomes -2.67 and not -2.68.
    EXPECT_DOUBLE_EQ(TruncaCasas(2, c.valor), c.cortaDois) << c.valor;
    EXPECT_DOUBLE_EQ(TruncaCasas(4, c.valor), c.cortaQuatro) << c.valor;
  }
}

// The "Preço Mínimo" column shows each item's minimum of its price table: a
// table priced per product, one priced per payment condition, an item's own
// table (none when it is cancelled); nothing for a closed order.
TEST_F(DigitacaoPedidoDetalhe, MinimumPriceOfEachItemFromItsPriceTable) {
  // The cases pile up on one order with two items of different products. None is taken back, so
  // the expected texts depend on their sequence.
  Pedido(5001);
  Item(1, 5001, 4, 10);
  Sql("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, UNIDADE_MEDIDA, PESO_LIQUIDO) "
      "VALUES (2, '200', 'ALCATRA', 'KG', 1)");
  session_->ExecuteWith("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
                        "QUANTIDADE, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, EXPEDIDO) VALUES (2, 5001, 2, 1, 9, 'P', 0)",
                        {});
  // These two settings are what makes the column appear; the last row switches the first of them
  // off.
  Sql("UPDATE TALVO_VEN.TABELA_PRECO SET VARIACAO_UNIDADE_VENDIDA = 1, TIPO_QTDE_NEGOCIADA = 'I'");
  // Only product 1 has a price, which makes the second cell 0 and shows that a missing price is
  // not an error.
  Sql("INSERT INTO TALVO_VEN.ITEM_TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO) VALUES (1, 1, 12.5)");
  Lista();
  // Reads the column cell by cell through record indexes, without moving the query, and adds
  // whether it is visible.
  auto minimos = [&](TF_DigitacaoPedidoDetalhe& d) {
    std::string s;
    auto* col = d.Find<ui::GridColumn>("cxGridItensDBTVPRECO_MINIMO");
    for (int i = 0; i < d.Q_Item_Pedido.RecordCount(); ++i) s += col->CellText(ui::GridRecord(&d.Q_Item_Pedido, i)) + ";";
    return s + (col->Visible() ? "visível" : "oculta");
  };
  // When item 2 has a table of its own, that table's 8.50 replaces the 7.25 of the order's table.
  // With its own table cancelled the result is 0 and not a return to 7.25. A closed order leaves
  // the cells blank, and a hidden column is still filled.
  struct Caso {
    const char* nome;
    std::vector<std::string> ajuste;
    std::string esperado;
  } casos[] = {
      {"a table priced per product; the second product has no price", {}, "12,5000;0,0000;visível"},
      {"a table priced per condition",
       {"UPDATE TALVO_VEN.TABELA_PRECO SET TIPO_PRECO = 'CO'",
        "INSERT INTO TALVO_VEN.ITEM_PRECO (ID_ITEM_PRECO, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, "
        "SEQUENCIAL_PRODUTO, PRECO) VALUES (1, 1, 1, 2, 7.25)"},
       "0,0000;7,2500;visível"},
      {"an item priced by a table of its own",
       {"INSERT INTO TALVO_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, DESCRICAO) VALUES (2, 2, 'T2')",
        "INSERT INTO TALVO_VEN.ITEM_TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO) VALUES (2, 2, 8.5)",
        "UPDATE TALVO_VEN.ITEM_PEDIDO SET SEQUENCIAL_TABELA_PRECO = 2 WHERE SEQUENCIAL_ITEM_PEDIDO = 2"},
       "0,0000;8,5000;visível"},
      {"its own table cancelled", {"UPDATE TALVO_VEN.TABELA_PRECO SET CANCELADO = 1 WHERE SEQUENCIAL_TABELA_PRECO = 2"},
       "0,0000;0,0000;visível"},
      {"a closed order is left alone",
       {"UPDATE TALVO_VEN.ITEM_PEDIDO SET SEQUENCIAL_TABELA_PRECO = NULL", "UPDATE TALVO_VEN.PEDIDO SET FECHADO = 1"},
       ";;visível"},
      {"no variation per unit sold: the column is hidden",
       {"UPDATE TALVO_VEN.PEDIDO SET FECHADO = 0", "UPDATE TALVO_VEN.TABELA_PRECO SET VARIACAO_UNIDADE_VENDIDA = 0"},
       "0,0000;7,2500;oculta"},
  };
  for (const Caso& c : casos) {
    for (const std::string& s : c.ajuste) Sql(s);
    std::string visto;
    dialogs->On("TF_DigitacaoPedidoDetalhe", [&](ui::Form& form) -> int {
      // The minimum prices are worked out while the detail opens, so they are read during the
      // showing.
      visto = minimos(static_cast<TF_DigitacaoPedidoDetalhe&>(form));
      return ui::mrCancel;
    });
    Localiza(5001);
    f->B_Altera->Click();
    EXPECT_EQ(visto, c.esperado) << c.nome;
  }
}

// Sixty items, read in several statements: each item shows its own minimum,
// the price a release gives that item alone, or the table's; the show runs the
// price list once for every item although it passes over them twice.
TEST_F(DigitacaoPedidoDetalhe, MinimumPricesOfManyItemsEachItsOwn) {
  // Sixty items of the same product, three of them with a released price of their own. Besides the
  // values, the number of statements sent is checked.
  Pedido(5001);
  for (int i = 1; i <= 60; ++i) Item(i, 5001, 4, 10);
  Sql("UPDATE TALVO_VEN.TABELA_PRECO SET VARIACAO_UNIDADE_VENDIDA = 1, TIPO_QTDE_NEGOCIADA = 'I'");
  // The table's price for all items that have no release.
  Sql("INSERT INTO TALVO_VEN.ITEM_TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO) VALUES (1, 1, 12.5)");
  // Items 7, 26 and 60 (the first, a middle and the last) have their own release.
  for (int i : {7, 26, 60})
    session_->ExecuteWith("INSERT INTO TALVO_VEN.LIBERACAO_PRECO (ID_LIBERACAO_PRECO, SEQUENCIAL_TABELA_PRECO, "
                          "SEQUENCIAL_PRODUTO, SEQUENCIAL_ITEM_PEDIDO, PRECO_LIBERADO) VALUES (:i, 1, 1, :i, :p)",
                          {{"i", db::Value(i)}, {"p", db::Value(i + 0.25)}});
  Lista();
  std::string visto, esperado;
  // Item 7 shows 7.25, item 26 shows 26.25 and item 60 shows 60.25; each released price contains
  // its item number, so a price assigned to the wrong row is easy to recognise.
  for (int i = 1; i <= 60; ++i)
    esperado += (i == 7 ? "7,2500" : i == 26 ? "26,2500" : i == 60 ? "60,2500" : "12,5000") + std::string(";");
  int leituras = 0, porItem = 0;
  dialogs->On("TF_DigitacaoPedidoDetalhe", [&](ui::Form& form) -> int {
    auto& d = static_cast<TF_DigitacaoPedidoDetalhe&>(form);
    auto* col = d.Find<ui::GridColumn>("cxGridItensDBTVPRECO_MINIMO");
    for (int i = 0; i < d.Q_Item_Pedido.RecordCount(); ++i) visto += col->CellText(ui::GridRecord(&d.Q_Item_Pedido, i)) + ";";
    return ui::mrCancel;
  });
  Localiza(5001);
  // Listens to every statement of the session. One counter takes the statement for the whole
  // order, the other the routine that would work item by item.
  session_->Trace = [&](std::string_view sql) {
    if (sql.find("PRECOS_MINIMOS_PEDIDO") != std::string_view::npos) ++leituras;
    if (sql.find("VENDA_LIBERADA") != std::string_view::npos) ++porItem;
  };
  f->B_Altera->Click();
  // Removed right after the opening: the listener refers to local counters, and the queries that
  // follow are not meant to be counted.
  session_->Trace = nullptr;
  EXPECT_EQ(visto, esperado);
  EXPECT_EQ(leituras, 1) << "the minimum prices of the whole order in one statement";
  EXPECT_EQ(porItem, 0) << "no price list run per item";
}

// The situation text takes its situation's colour; an unknown one keeps the colour it had.
TEST_F(DigitacaoPedidoDetalhe, SituationColoursAndTheStateOfAClosedOrder) {
  // Two subjects share an order: the colour of the situation text, set by a direct call, and the
  // controls of a closed order, read during an ordinary opening.
  Pedido(5001);
  Item(1, 5001, 2, 10);
  Lista();
  Localiza(5001);
  Detalhe();
  // The situation is only typed into the record and later cancelled, so none of the names reaches
  // the table.
  f->MainTable.Edit();
  // Asks the label's palette for the colour really in use, as "#rrggbb".
  auto cor = [&] { return d_->txtSituacaoPedido->Widget()->palette().color(QPalette::WindowText).name().toStdString(); };
  // The sequence matters for the last pair: "Outra" is not a known situation and must keep the
  // colour that "Reprovado" set just before it.
  const std::pair<const char*, const char*> cores[] = {
      {"Pendente", "#1e90ff"}, {"Incompleto", "#ff0000"}, {"Em Expedição", "#3cb371"}, {"Expedido", "#008000"},
      {"Aprovado", "#0000ff"}, {"Cancelado", "#8c008c"},  {"Faturado", "#808080"},      {"Reprovado", "#ff6f28"},
      {"Outra", "#ff6f28"}};
  for (const auto& [situacao, esperada] : cores) {
    f->MainTable.FieldByName("SITUACAO_PED").SetAsString(situacao);
    d_->atualizaCorSituacaoPedido();
    EXPECT_EQ(cor(), esperada) << situacao;
  }
  // Ends the editing before the order is closed in the table and read again.
  f->MainTable.Cancel();

  // A closed order: read-only but its items, the close button offers reopening.
  Sql("UPDATE TALVO_VEN.PEDIDO SET FECHADO = 1 WHERE SEQUENCIAL_PEDIDO = 5001");
  // Proves that the dialog script ran at all; its expectations would otherwise count as passed
  // without being looked at.
  bool visto = false;
  dialogs->On("TF_DigitacaoPedidoDetalhe", [&](ui::Form& form) -> int {
    auto& d = static_cast<TF_DigitacaoPedidoDetalhe&>(form);
    visto = true;
    EXPECT_EQ(d.B_FecharPedido->Caption(), "&Reabrir");
    // The header can be read and not typed into, whereas the item grid stays usable and items can
    // still be opened.
    EXPECT_TRUE(d.DBEdit3->ReadOnly());
    EXPECT_FALSE(d.B_Adiciona->Enabled());
    EXPECT_TRUE(d.B_Altera->Enabled());
    EXPECT_TRUE(d.cxGridItensDBTV->Enabled());
    EXPECT_TRUE(d.btnSituacaoPagamento->Enabled()) << "the payment history stays at hand";
    EXPECT_TRUE(d.B_Sair->Enabled());
    return ui::mrCancel;
  });
  Localiza(5001);
  f->B_Altera->Click();
  EXPECT_TRUE(visto);
}

// Whether items may still change, and the maximum price of an item save.
TEST_F(DigitacaoPedidoDetalhe, ItemsChangeableAndTheMaximumPrice) {
  // First the rule on whether items may change, tried on an edited record without storing it; then
  // the ceiling for an item's price, which depends on the category, the calculation method and a
  // campaign.
  Pedido(5001);
  Item(1, 5001, 2, 10);
  Lista();
  Localiza(5001);
  Detalhe();
  d_->ReabreItens();
  f->MainTable.Edit();
  // Each row adds one fact to an open order. A cancelled order is the exception with two results,
  // depending on whether orders for stores exist.
  struct Alteravel {
    const char* nome;
    std::map<std::string, db::Value> campos;
    bool distribuicao;
    bool esperado;
  } alteraveis[] = {
      {"an open order", {}, false, true},
      {"generated from another", {{"SEQUENCIAL_PEDIDO_ORIGEM", db::Value(9)}}, false, false},
      {"closed", {{"FECHADO", db::Value(1)}}, false, false},
      {"invoiced situation", {{"SITUACAO_PED", db::Value("Faturado")}}, false, false},
      {"re-invoiced", {{"PEDIDO_REFATURADO", db::Value(1)}}, false, false},
      {"invoiced condition", {{"CONDICAO_PEDIDO", db::Value("FATURADO")}}, false, false},
      {"cancelled without store orders", {{"CONDICAO_PEDIDO", db::Value("CANCELADO")}}, false, false},
      {"cancelled with store orders", {{"CONDICAO_PEDIDO", db::Value("CANCELADO")}}, true, true},
      {"sealed", {{"NUMERO_LACRE", db::Value("L-1")}}, false, false},
  };
  for (const Alteravel& c : alteraveis) {
    std::map<std::string, db::Value> antes;
    for (const auto& [campo, valor] : c.campos) {
      // The value before the change is kept, so the record can be put back and the next row again
      // starts from an open order.
      antes[campo] = f->MainTable.FieldByName(campo).Value();
      f->MainTable.FieldByName(campo).SetValue(valor);
    }
    // The question about store orders is replaced by the row's answer. No such orders have to be
    // created.
    d_->PossuiPedidosDistribuicao = [&] { return c.distribuicao; };
    EXPECT_EQ(d_->alterarPedido(), c.esperado) << c.nome;
    // Put back field by field instead of by Cancel, which would end the editing that all rows
    // share.
    for (const auto& [campo, valor] : antes) f->MainTable.FieldByName(campo).SetValue(valor);
  }

  // The ceiling is the higher of the maximum and the released price: with 10 and 12, a price of
  // 11.50 passes and 12.50 is refused with 12 in the message. A campaign item and a price of 0 are
  // not compared with it.
  struct Maximo {
    const char* nome;
    double maximo, liberado, unitario;
    // "S" together with METODO_O turns the refusal into a warning, because the order will go to
    // approval. With any other method shown here the refusal stays.
    const char* aprovacao;  // the category's NECESSITA_APROVACAO
    const char* metodo;
    int campanha;
    std::string mensagem;
    bool recusa;
  } maximos[] = {
      {"within the maximum", 10, 0, 10, "N", "", 0, "", false},
      {"above the maximum", 10, 0, 10.0001, "N", "", 0, "O valor máximo permitido é de R$ 10,0000", true},
      {"above the maximum, within the released price", 10, 12, 11.5, "N", "", 0, "", false},
      {"above both: the released price is the ceiling", 10, 12, 12.5, "N", "", 0,
       "O valor máximo permitido é de R$ 12,0000", true},
      {"a FIFO campaign item is never held", 10, 0, 50, "N", "", 7, "", false},
      {"a zero price is not checked", 10, 0, 0, "N", "", 0, "", false},
      {"approval under METODO_O: warned and accepted", 10, 0, 11, "S", "METODO_O", 0,
       "O valor máximo permitido é de R$ 10,0000. O Pedido será enviado para Aprovação!", false},
      {"approval under another method: refused", 10, 0, 11, "S", "METODO_J", 0,
       "O valor máximo permitido é de R$ 10,0000", true},
  };
  // Category, method and campaign are written for each row, so none of them is inherited from the
  // one before.
  for (const Maximo& c : maximos) {
    session_->ExecuteWith("UPDATE TALVO_VEN.CATEGORIA_PEDIDO SET NECESSITA_APROVACAO = :a", {{"a", db::Value(c.aprovacao)}});
    session_->ExecuteWith("UPDATE TALVO.CONFIG_TALVO SET CALCULO_FATURAMENTO = :m", {{"m", db::Value(c.metodo)}});
    session_->ExecuteWith("UPDATE TALVO_VEN.ITEM_PEDIDO SET ID_CAMPANHA_FIFO = :c", {{"c", db::Value(c.campanha)}});
    // The campaign is read from the current item, which has to be fetched again after the update.
    d_->ReabreItens();
    if (!c.mensagem.empty()) messages->ExpectDlg(c.mensagem, ui::mtWarning, ui::mbOK);
    bool recusado = false;
    try {
      d_->ValidaPrecoMaximo(c.maximo, c.liberado, c.unitario);
    } catch (const ui::EAbort&) {
      recusado = true;
    }
    messages->VerifyDone();
    EXPECT_EQ(recusado, c.recusa) << c.nome;
    // The need for approval follows the category alone; it is set also when the price was within
    // the limit or was refused.
    EXPECT_EQ(d_->necessitaAprovacao, std::string(c.aprovacao) == "S") << c.nome;
  }
  f->MainTable.Cancel();
}

// The client's order number of an order generated from another is written at
// once, as text, until the generated order's invoice is an authorised NF-e.
TEST_F(DigitacaoPedidoDetalhe, ClientOrderNumberOfAGeneratedOrderIsWrittenAsText) {
  // An order generated from another may get its client order number by just leaving the field. The
  // four cases differ in whether that is allowed, and the table is read after the header was
  // cancelled.
  Pedido(5000);
  Pedido(5001);
  Sql("UPDATE TALVO_VEN.PEDIDO SET SEQUENCIAL_PEDIDO_ORIGEM = 5000 WHERE SEQUENCIAL_PEDIDO = 5001");
  Lista();
  // The third case adds an invoice that was denied, the fourth turns the same invoice into an
  // authorised one. Both set the number back to S/N first, since the second case has already
  // changed it.
  struct Caso {
    const char* nome;
    int pedido;
    std::vector<std::string> ajuste;
    bool permite;
    std::string gravado;
  } casos[] = {
      {"a plain order", 5000, {}, false, "S/N"},
      {"a generated order without an invoice", 5001, {}, true, "PO-12"},
      {"its invoice was denied", 5001,
       {"INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, SEQUENCIAL_PEDIDO) VALUES (77, 1, 5001)",
        "INSERT INTO TALVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SEQUENCIAL_NOTA, TIPO_DOCUMENTO, SITUACAO) "
        "VALUES (1, 1, 77, 1, 'D')",
        "UPDATE TALVO_VEN.PEDIDO SET PEDIDO_CLIENTE = 'S/N'"},
       true, "PO-12"},
      {"its invoice is authorised", 5001,
       {"UPDATE TALVO_NFE.NOTA_FISCAL SET SITUACAO = 'A'", "UPDATE TALVO_VEN.PEDIDO SET PEDIDO_CLIENTE = 'S/N'"},
       false, "S/N"},
  };
  // All orders begin with S/N, which makes an unwanted write as visible as a missing one.
  Sql("UPDATE TALVO_VEN.PEDIDO SET PEDIDO_CLIENTE = 'S/N'");
  for (const Caso& c : casos) {
    for (const std::string& s : c.ajuste) Sql(s);
    Localiza(c.pedido);
    Detalhe();
    // Asked before the record is edited, so the answer rests on the stored order and its invoice.
    EXPECT_EQ(d_->PermiteAlterarPedidoCliente(), c.permite) << c.nome;
    f->MainTable.Edit();
    f->MainTable.FieldByName("PEDIDO_CLIENTE").SetAsString("PO-12");
    // Leaving the field is the whole action; there is no save in this test.
    d_->DBEdit12Exit(d_->DBEdit12);
    // The typed value in the record is thrown away. Whatever the table holds afterwards was
    // written by the exit itself.
    f->MainTable.Cancel();
    EXPECT_EQ(session_->QueryValue("SELECT PEDIDO_CLIENTE FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " +
                                   std::to_string(c.pedido))
                  .AsString(),
              c.gravado)
        << c.nome;
    // Each case looks at another order or another state of the invoice, so it gets a new detail.
    ui::Free(d_);
    d_ = nullptr;
  }
}

// The discounts tab by the representative's rights, the client's permission,
// SUFRAMA and the discount agreements; an invoiced order keeps its discounts.
TEST_F(DigitacaoPedidoDetalhe, DiscountFieldsByRightsSuframaAndAgreements) {
  // The discounts on the header are 3, 1 and 2, for the promotional, special and financial one.
  // Every case starts from these stored values and shows what the tab makes of them in the record.
  Pedido(5001);
  Sql("UPDATE TALVO_VEN.PEDIDO SET DESCONTO_PROMOCIONAL = 3, DESCONTO_ESPECIAL = 1, DESCONTO_DUPLICATA = 2");
  Sql("INSERT INTO TALVO_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) VALUES ('MS', 'MATO GROSSO DO SUL', 5)");
  Sql("INSERT INTO TALVO_VEN.GRUPO_ICMS (SEQUENCIAL_GRUPO_ICMS, DESCRICAO) VALUES (1, 'CARNES')");
  // The discount of 7 for SUFRAMA clients is found through the product group's rule for category 1
  // and region 5, which is the region of the client's state above.
  Sql("INSERT INTO TALVO_VEN.ITEM_GRUPO_ICMS (ID_ITEM_GRUPO_ICMS, SEQUENCIAL_GRUPO_ICMS, SEQUENCIAL_CATEGORIA_PEDIDO, "
      "CODIGO_REGIAO_UF, DESCONTO_SUFRAMA) VALUES (1, 1, 1, 5, 7)");
  Lista();
  // The cases accumulate. A right that is missing takes its discount to 0 once the tab is shown,
  // but with the tab hidden altogether nothing is touched. An agreement comes before the SUFRAMA
  // rate: 2.5 instead of 7.
  struct Caso {
    const char* nome;
    std::vector<std::string> ajuste;
    // tab; promotional, special, financial as "shown/editable=value"; the SUFRAMA note; the limits
    std::string aba, promocional, especial, financeiro, nota, limites;
  } casos[] = {
      {"no right, no permission, no SUFRAMA, no agreement: hidden and untouched", {}, "não", "não/-=3", "não/-=1",
       "não/-=2", "não", "0|0|0"},
      {"the representative's promotional and financial rights",
       {"UPDATE TALVO_FIN.REPRESENTANTE SET DESCONTO_PROMOCIONAL = 1, DESCONTO_CONCEDIDO = 1"}, "sim", "sim/sim=3",
       "não/-=0", "sim/sim=2", "não", "0|0|0"},
      {"the special discount needs the client's permission too",
       {"UPDATE TALVO_FIN.REPRESENTANTE SET DESCONTO_ESPECIAL = 1",
        "UPDATE TALVO_FIN.CLIENTE SET PERMITIR_DESCONTO_ESPECIAL = 1 WHERE CODIGO_CLIENTE = 1"},
       "sim", "sim/sim=3", "sim/sim=1", "sim/sim=2", "não", "0|0|0"},
      {"a valid SUFRAMA registration gives its rate, read-only",
       {"UPDATE TALVO_FIN.CLIENTE SET SUFRAMA = '200400', DATA_VALIDADE_SUFRAMA = TRUNC(SYSDATE) + 10"}, "sim",
       "sim/não=7", "sim/sim=1", "sim/sim=2", "sim", "0|0|0"},
      {"an expired one does not",
       {"UPDATE TALVO_FIN.CLIENTE SET DATA_VALIDADE_SUFRAMA = TRUNC(SYSDATE) - 1",
        "UPDATE TALVO_FIN.REPRESENTANTE SET DESCONTO_PROMOCIONAL = 0"},
       "sim", "não/-=0", "sim/sim=1", "sim/sim=2", "não", "0|0|0"},
      {"an agreement's values override, read-only, and give the limits",
       {"UPDATE TALVO_FIN.CLIENTE SET DATA_VALIDADE_SUFRAMA = TRUNC(SYSDATE) + 10",
        "INSERT INTO TALVO_VEN.CONDICAO_DESCONTO (ID_CONDICAO_DESCONTO, CODIGO_CLIENTE, DESCONTO_PROMOCIONAL, "
        "DESCONTO_PROMOCIONAL_ATE, DESCONTO_ESPECIAL, DESCONTO_ESPECIAL_ATE, DESCONTO_FINANCEIRO, "
        "DESCONTO_FINANCEIRO_ATE) VALUES (1, 1, 2.5, 5, 4, 6, 1.5, 3)"},
       "sim", "sim/não=2.5", "sim/não=4", "sim/não=1.5", "sim", "5|6|3"},
      {"an invoiced order shows them but keeps what it stored",
       {"UPDATE TALVO_VEN.PEDIDO SET SITUACAO = 'F'"}, "sim", "sim/não=3", "sim/não=1", "sim/não=2", "sim", "5|6|3"},
  };
  for (const Caso& c : casos) {
    for (const std::string& s : c.ajuste) Sql(s);
    Localiza(5001);
    Detalhe();
    f->MainTable.Edit();
    // Works on the record in edit mode, since it may overwrite discounts. For an invoiced order it
    // must leave the stored 3, 1 and 2 alone.
    d_->Visualiza_Descontos();
    // Joins visible, editable and value, such as "sim/não=7" for a field that is shown, locked and
    // holds 7. A hidden field has "-" in the middle, as its lock does not matter. The format uses
    // a point, independent of the screen's comma.
    auto campo = [&](ui::DBEdit* e, const char* coluna) {
      const bool visivel = e->Visible();
      return std::string(visivel ? "sim/" : "não/") + (visivel ? (e->ReadOnly() ? "não" : "sim") : "-") + "=" +
             db::FormatFloat("0.##", f->MainTable.FieldByName(coluna).AsFloat(), db::FormatSettings{'.', ','});
    };
    EXPECT_EQ(d_->TabSheet1->TabVisible() ? "sim" : "não", c.aba) << c.nome;
    // When the tab is hidden the fields on it are not compared; only the stored promotional
    // discount is checked to have stayed at 3.
    if (c.aba == "sim") {
      EXPECT_EQ(campo(d_->dbDescontoPromocional, "DESCONTO_PROMOCIONAL"), c.promocional) << c.nome;
      EXPECT_EQ(campo(d_->dbDescontoEspecial, "DESCONTO_ESPECIAL"), c.especial) << c.nome;
      EXPECT_EQ(campo(d_->dbDescontoDuplicata, "DESCONTO_DUPLICATA"), c.financeiro) << c.nome;
      EXPECT_EQ(d_->Find<ui::Label>("Label34")->Visible() ? "sim" : "não", c.nota) << c.nome;
      // A field is its caption, its edit and its "%" sign, shown or hidden together.
      for (auto [edit, legenda, caption, sinal] :
           {std::tuple{d_->dbDescontoPromocional, "Label14", "Desconto Promocional", "Label19"},
            std::tuple{d_->dbDescontoEspecial, "Label15", "Desconto Especial", "Label21"},
            std::tuple{d_->dbDescontoDuplicata, "Label16", "Desconto Financeiro", "Label22"}}) {
        // Captions are compared along with visibility, so a label of another field caught by
        // mistake would be noticed.
        EXPECT_EQ(d_->Find<ui::Label>(legenda)->Caption(), caption);
        EXPECT_EQ(d_->Find<ui::Label>(sinal)->Caption(), "%");
        EXPECT_EQ(d_->Find<ui::Label>(legenda)->Visible(), edit->Visible()) << c.nome << " " << caption;
        EXPECT_EQ(d_->Find<ui::Label>(sinal)->Visible(), edit->Visible()) << c.nome << " " << caption;
      }
    } else {
      EXPECT_EQ(f->MainTable.FieldByName("DESCONTO_PROMOCIONAL").AsFloat(), 3) << c.nome;
    }
    // The upper limits come from the agreement only: 5, 6 and 3. Without one all three are 0, and
    // they remain for an invoiced order.
    EXPECT_EQ(db::FormatFloat("0.##", d_->promocional_ate) + "|" + db::FormatFloat("0.##", d_->especial_ate) + "|" +
                  db::FormatFloat("0.##", d_->financeiro_ate),
              c.limites)
        << c.nome;
    // Drops what the method wrote, so the next case finds 3, 1 and 2 again.
    f->MainTable.Cancel();
    ui::Free(d_);
    d_ = nullptr;
  }
}

// Typing a representative and a client into a new order: the client's
// membership, the defaults it brings, its postal data and the header-complete rule.
class CabecalhoPedido : public DigitacaoPedidoDetalhe {
protected:
  // Types into a field and leaves it. In contrast to the helper in the test of a whole order, a
  // refusal does not come out as an exception, so a test can go on typing after it and look at the
  // messages and the record.
  static void Digita(TF_DigitacaoPedidoDetalhe&, ui::DBEdit* e, const std::string& texto) {
    e->SetText(texto);
    e->SetModified(true);  // as typed by the user
    // A refusal ends the exit quietly, as the screen's dispatcher does.
    try {
      // Leaving is what triggers checks and defaults; the refusal, if any, arrives here.
      e->DoExit();
    } catch (const ui::EAbort&) {
    }
  }
  // A new order on the detail; `acao` types into it; the order is dropped afterwards.
  void NovoPedido(const std::function<void(TF_DigitacaoPedidoDetalhe&)>& acao) {
    // The action is held by reference and runs while the button's click below is still being
    // processed, so it lives long enough. The counter belongs to this one order.
    dialogs->On("TF_DigitacaoPedidoDetalhe", [&, rodada = 0](ui::Form& form) mutable -> int {
      auto& d = static_cast<TF_DigitacaoPedidoDetalhe&>(form);
      // Only the first round types. If the dialog asks for another, the order is cancelled and the
      // form closed.
      if (rodada++ == 0) acao(d);
      // Also reached after the action ended early, so no new order is left in insertion.
      if (d.MainTable->State() != db::DataSetState::Browse) d.MainTable->Cancel();
      return ui::mrCancel;
    });
    f->B_Novo->Click();
    // Every message queued by the action must have appeared by now; tests with messages at several
    // steps check in between as well.
    messages->VerifyDone();
  }
  // For fields that hold numbers: an empty one reads "-", so it differs from 0, and whole numbers
  // appear without decimals.
  std::string Valor(TF_DigitacaoPedidoDetalhe& d, const char* campo) {
    const db::Field& c = d.MainTable->FieldByName(campo);
    return c.IsNull() ? "-" : db::FormatFloat("0.##", c.AsFloat());
  }
};

// Under the filter "R" a client must lie in a region of the representative. For a stored order the
// rule changes with the question whether the client was changed: if not, the order's own region
// decides.
TEST_F(CabecalhoPedido, ClientMembershipByTypingFilterAndRegion) {
  Sql("UPDATE TALVO_VEN.PARAMETROS SET FILTRO_DIGITACAO_PEDIDO = 'R'");
  Sql("INSERT INTO TALVO_FIN.REGIAO_VENDA (SEQUENCIAL_REGIAO_VENDA, NOME) VALUES (2, 'SUL')");
  // The user may see both regions, so a refusal can only come from the representative's side.
  for (int regiao : {1, 2})
    session_->ExecuteWith("INSERT INTO TALVO_FIN.REGIAO_USUARIO (SEQUENCIAL_REGIAO_VENDA, USUARIO) VALUES (:r, :u)",
                          {{"r", db::Value(regiao)}, {"u", db::Value(usuario_)}});
  // The representative serves region 1 only at first; region 2 is added in the middle of the first
  // order.
  Sql("INSERT INTO TALVO_FIN.REGIAO_REPRESENTANTE (SEQUENCIAL_REGIAO_REPRESENTANT, SEQUENCIAL_REGIAO_VENDA, "
      "CODIGO_REPRESENTANTE) VALUES (1, 1, 90)");
  Sql("UPDATE TALVO_FIN.CLIENTE SET SEQUENCIAL_REGIAO_VENDA = 2 WHERE CODIGO_CLIENTE = 2");
  Lista();
  const std::string fora =
      "Este Cliente não é deste Representante ou o Cliente não pertence a Região de Venda informada!";
  // A new order: the representative's regions decide (client 2 is in region 2).
  NovoPedido([&](TF_DigitacaoPedidoDetalhe& d) {
    Digita(d, d.DBEdit1, "90");
    messages->ExpectDlg(fora, ui::mtWarning, ui::mbOK);
    // Client 2 is in region 2, which the representative does not serve yet.
    Digita(d, d.DBEdit4, "2");
    EXPECT_TRUE(d.MainTable->FieldByName("CODIGO_ENTIDADE_CLIENTE").IsNull()) << "the refused client is cleared";
    Sql("INSERT INTO TALVO_FIN.REGIAO_REPRESENTANTE (SEQUENCIAL_REGIAO_REPRESENTANT, SEQUENCIAL_REGIAO_VENDA, "
        "CODIGO_REPRESENTANTE) VALUES (2, 2, 90)");
    // The same code once more in the same order, now with the region added. It is accepted, so the
    // earlier refusal is not remembered.
    Digita(d, d.DBEdit4, "2");
    EXPECT_EQ(Valor(d, "SEQUENCIAL_REGIAO_VENDA"), "2") << "the client's region";
    EXPECT_TRUE(d.Cliente_OK);
  });

  // A stored order of region 1 whose client is unchanged since the field was
  // entered is checked against the order's region alone.
  Pedido(5001);
  Localiza(5001);
  Detalhe();
  d_->vFiltro_digitacao_pedido = "R";
  f->MainTable.Edit();
  // Any change will do. The header must hold changed data for the checks on leaving the field to
  // apply.
  f->MainTable.FieldByName("PEDIDO_CLIENTE").SetAsString("X");  // the header has changed data
  // Entering the field notes the present client, which the exit compares with.
  d_->DBEdit4Enter(d_->DBEdit4);
  // With the wish to leave set, the exit stops after the membership check and takes over none of
  // the client's defaults.
  d_->sair = true;  // membership only, no takeover
  d_->DBEdit4Exit(d_->DBEdit4);
  messages->VerifyDone();
  // Moves the client to region 2 while the order stays in region 1. The client on the order is the
  // same as on entering, so the order's region alone counts, and the exit is refused.
  Sql("UPDATE TALVO_FIN.CLIENTE SET SEQUENCIAL_REGIAO_VENDA = 2 WHERE CODIGO_CLIENTE = 1");
  messages->ExpectDlg(fora, ui::mtWarning, ui::mbOK);
  EXPECT_THROW(d_->DBEdit4Exit(d_->DBEdit4), ui::EAbort);
  messages->VerifyDone();
  // Another client typed: the representative's regions (1 and 2) decide.
  f->MainTable.FieldByName("CODIGO_ENTIDADE_CLIENTE").SetAsInteger(1);
  // Pretends that client 2 stood there on entering, which makes client 1 a newly typed one. The
  // representative serves regions 1 and 2, so region 2 is no obstacle any more.
  d_->vcodClienteAntigo = 2;
  d_->DBEdit4Exit(d_->DBEdit4);
  messages->VerifyDone();
  f->MainTable.Cancel();
}

// A client refused after another was taken over: the earlier client's name and
// code go, under either typing filter, so no name stands beside a refused code.
TEST_F(CabecalhoPedido, ARefusedClientLeavesNoEarlierClientsName) {
  // Client 1 is accepted first and client 2 then refused within one order. The question is what
  // remains of client 1 in the record.
  Sql("DELETE TALVO_FIN.CLIENTE_REPRESENTANTE WHERE CODIGO_CLIENTE = 2");
  // Client 1 must pass under the region filter too, which needs its region on the representative
  // and, below, on the user.
  Sql("INSERT INTO TALVO_FIN.REGIAO_REPRESENTANTE (SEQUENCIAL_REGIAO_REPRESENTANT, SEQUENCIAL_REGIAO_VENDA, "
      "CODIGO_REPRESENTANTE) VALUES (1, 1, 90)");
  session_->ExecuteWith("INSERT INTO TALVO_FIN.REGIAO_USUARIO (SEQUENCIAL_REGIAO_VENDA, USUARIO) VALUES (1, :u)",
                        {{"u", db::Value(usuario_)}});
  Lista();
  const struct {
    const char* filtro;
    const char* mensagem;
    // The two filters treat the typed code differently: without a filter the refused 2 stays in
    // the field, under "R" the field is emptied. The name and the internal code go in both.
    const char* codigoDigitado;  // what the client edit holds after the refusal
  } casos[] = {
      {"", "Este Cliente não é deste Representante!", "2"},
      {"R", "Este Cliente não é deste Representante ou o Cliente não pertence a Região de Venda informada!", "-"},
  };
  for (const auto& c : casos) {
    NovoPedido([&](TF_DigitacaoPedidoDetalhe& d) {
      // Set on the open detail, which spares changing the company's setting between the rounds.
      d.vFiltro_digitacao_pedido = c.filtro;
      Digita(d, d.DBEdit1, "90");
      Digita(d, d.DBEdit4, "1");
      // Guards the premise; with no name taken over, its absence later would say nothing.
      ASSERT_FALSE(d.MainTable->FieldByName("NOME_CLIENTE").IsNull()) << c.filtro << ": client 1 taken over";
      messages->ExpectDlg(c.mensagem, ui::mtWarning, ui::mbOK);
      Digita(d, d.DBEdit4, "2");
      messages->VerifyDone();
      EXPECT_EQ(Valor(d, "CODIGO_ENTIDADE_CLIENTE"), c.codigoDigitado) << c.filtro;
      EXPECT_TRUE(d.MainTable->FieldByName("NOME_CLIENTE").IsNull()) << c.filtro << ": no name of client 1";
      EXPECT_TRUE(d.MainTable->FieldByName("CODIGO_CLIENTE").IsNull()) << c.filtro << ": no code of client 1";
    });
  }
}

// The setting decides whose categories are looked at, and in which order. The links of one case
// stay for the next, so each row builds on the previous tables.
TEST_F(CabecalhoPedido, CategoryDefaultByTheCompanysFilter) {
  Sql("INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA, CONSULTA_SIT_CLIENTE_SEFAZ) "
      "VALUES (2, 'BONIFICACAO', 1, 0)");
  Lista();
  // In the row for filter 2 the representative is left with category 1, not a default, while the
  // client has category 2 as its default. The representative's row is read first and there are two
  // in all, so nothing is proposed. Filter 3 reads the client's first and takes 2.
  struct Caso {
    const char* nome;
    int filtro;
    std::vector<std::string> ligacoes;
    std::string esperado;
  } casos[] = {
      {"0: the representative's single category", 0, {}, "1"},
      {"0: two, the link's default", 0,
       {"INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO_REPRESENTANTE (ID_CATEGORIA_PEDIDO_REPRESENT, CODIGO_REPRESENTANTE, "
        "SEQUENCIAL_CATEGORIA_PEDIDO, \"DEFAULT\") VALUES (2, 90, 2, 1)"},
       "2"},
      {"0: two, none default", 0, {"UPDATE TALVO_VEN.CATEGORIA_PEDIDO_REPRESENTANTE SET \"DEFAULT\" = 0"}, "-"},
      {"1: the client has none", 1, {}, "-"},
      {"1: the client's single category", 1,
       {"INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO_CLIENTE (ID_CATEGORIA_PEDIDO_CLIENTE, CODIGO_CLIENTE, "
        "SEQUENCIAL_CATEGORIA_PEDIDO, \"DEFAULT\") VALUES (1, 1, 2, 1)"},
       "2"},
      {"2: the representative's rows first (not default): none", 2,
       {"DELETE TALVO_VEN.CATEGORIA_PEDIDO_REPRESENTANTE WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 2"}, "-"},
      {"3: the client's rows first: its default", 3, {}, "2"},
  };
  for (const Caso& c : casos) {
    for (const std::string& s : c.ligacoes) Sql(s);
    session_->ExecuteWith("UPDATE TALVO_VEN.PARAMETROS SET FILTRO_CATEGORIA_PEDIDO = :f", {{"f", db::Value(c.filtro)}});
    // The list holds the setting, so it has to be read again before the next order.
    f->ReabreParametros();
    NovoPedido([&](TF_DigitacaoPedidoDetalhe& d) {
      Digita(d, d.DBEdit1, "90");
      Digita(d, d.DBEdit4, "1");
      EXPECT_EQ(Valor(d, "SEQUENCIAL_CATEGORIA_PEDIDO"), c.esperado) << c.nome;
      // The part counts as settled exactly when a category was proposed.
      EXPECT_EQ(d.Categoria_OK, c.esperado != "-") << c.nome;
    });
  }
}

// Follows the proposals that a client brings until the header is complete. Whether the item entry
// opens by itself is seen on a counter behind its button.
TEST_F(CabecalhoPedido, DefaultsOpenTheItemEntryOrFocusTheFirstMissingPart) {
  Lista();
  // The item detail's stand-in records each opening.
  int itens = 0;
  // Replaces what the button does, so the automatic opening is counted and no item screen appears.
  // Each order has its own form and needs this again.
  auto registra = [&](TF_DigitacaoPedidoDetalhe& d) { d.B_Adiciona->OnClick = [&](ui::Component*) { ++itens; }; };
  // The fixture's representative has one category, one table, one condition and two kinds.
  NovoPedido([&](TF_DigitacaoPedidoDetalhe& d) {
    registra(d);
    Digita(d, d.DBEdit1, "90");
    Digita(d, d.DBEdit4, "1");
    // Category, table, condition and kind after the client was left. Two kinds are possible for
    // the representative, so the last part stays empty and gets the focus.
    EXPECT_EQ(Valor(d, "SEQUENCIAL_CATEGORIA_PEDIDO") + "|" + Valor(d, "NUMERO_TABELA") + "|" +
                  d.MainTable->FieldByName("CODIGO_CONDICAO_PAGAMENTO").AsString() + "|" + Valor(d, "ID_ESPECIE_COBRANCA"),
              "1|1|30|-");
    EXPECT_FALSE(d.DBEdit6->Enabled()) << "the only condition is fixed";
    EXPECT_FALSE(d.EspeciePagamento_OK);
    EXPECT_EQ(d.focoCabecalho_, "DBEdit11") << "the kind is missing: its edit";
  });
  // A client with one kind of its own: every part holds and the item entry opens at once.
  Sql("INSERT INTO TALVO_FIN.ESPECIE_COBRANCA_CLIENTE (CODIGO_CLIENTE, ID_ESPECIE_COBRANCA, PADRAO) VALUES (1, 1, 1)");
  NovoPedido([&](TF_DigitacaoPedidoDetalhe& d) {
    registra(d);
    Digita(d, d.DBEdit1, "90");
    Digita(d, d.DBEdit4, "1");
    // One kind of the client's own settles the last part, although the representative still has
    // two.
    EXPECT_EQ(Valor(d, "ID_ESPECIE_COBRANCA"), "1");
    EXPECT_EQ(d.MainTable->FieldByName("DESCR_VALOR_MIN_PARCELA").AsString(), "Não há");
  });
  // One opening in both orders together; the first one was incomplete.
  EXPECT_EQ(itens, 1);
  // With commercial sections the section fixes the table: nothing opens by itself.
  Sql("INSERT INTO TALVO_VEN.SECAO_COMERCIAL (ID_SECAO_COMERCIAL, DESCRICAO) VALUES (1, 'ACOUGUE')");
  // Client 1 now has a section with a table of its own, so the table cannot be chosen until the
  // section is.
  Sql("INSERT INTO TALVO_VEN.SECAO_COMERCIAL_CLIENTE (ID_SECAO_COMERCIAL_CLIENTE, ID_SECAO_COMERCIAL, CODIGO_CLIENTE, "
      "SEQUENCIAL_TABELA_PRECO) VALUES (1, 1, 1, 1)");
  NovoPedido([&](TF_DigitacaoPedidoDetalhe& d) {
    registra(d);
    Digita(d, d.DBEdit1, "90");
    Digita(d, d.DBEdit4, "1");
    EXPECT_TRUE(d.Panel_Secao->Visible());
    // The section is the first missing part and so takes the focus ahead of anything that follows
    // it.
    EXPECT_FALSE(d.Secao_OK);
    EXPECT_FALSE(d.DBEdit5->Enabled()) << "no table by hand for a client with sections";
    EXPECT_EQ(d.focoCabecalho_, "DBEdit9");
    // Choosing the section brings its name and its table number 1.
    Digita(d, d.DBEdit9, "1");
    EXPECT_EQ(d.MainTable->FieldByName("DESCRICAO_SECAO_COMERCIAL").AsString(), "ACOUGUE");
    EXPECT_EQ(Valor(d, "NUMERO_TABELA"), "1");
    // No table when the client was left, so no condition was proposed: typing it completes the header.
    EXPECT_EQ(itens, 1);
    Digita(d, d.DBEdit6, "30");
    // The condition was the last part missing, and the count goes from 1 to 2.
    EXPECT_EQ(itens, 2);
  });
}

// Refusals of the client that have their cause in other records: its postal code, the city behind
// it, or an entity switched off. Each is tried on a new order.
TEST_F(CabecalhoPedido, PostalDataAndInactiveEntitiesAreRefused) {
  Lista();
  struct Caso {
    const char* nome;
    // The first row breaks the postal code of the entity and of the client but repairs only that
    // of the entity. The second row has no statements of its own and relies on the client's being
    // still empty.
    std::vector<std::string> ajuste, desfaz;
    std::string mensagem;
    ui::MsgDlgType tipo;
  } casos[] = {
      {"no postal code on the entity (the client's missing too): the entity's message",
       {"UPDATE TALVO_VEN.ENTIDADE SET CEP = NULL WHERE ID_ENTIDADE = 1",
        "UPDATE TALVO_FIN.CLIENTE SET CEP = NULL WHERE CODIGO_CLIENTE = 1"},
       {"UPDATE TALVO_VEN.ENTIDADE SET CEP = '79002000' WHERE ID_ENTIDADE = 1"},
       "Verifique o cadastro de entidade!\rCEP da entidade do cliente não informado!", ui::mtWarning},
      {"no postal code on the client",
       {},
       {"UPDATE TALVO_FIN.CLIENTE SET CEP = '79002000' WHERE CODIGO_CLIENTE = 1"},
       "Verifique o detalhe do cliente no cadastro de entidade!\rCEP do cliente não informado!", ui::mtWarning},
      {"a postal code without a city",
       {"INSERT INTO TALVO_FIN.CEP (CEP) VALUES ('79999999')",
        "UPDATE TALVO_VEN.ENTIDADE SET CEP = '79999999' WHERE ID_ENTIDADE = 1"},
       {"UPDATE TALVO_VEN.ENTIDADE SET CEP = '79002000' WHERE ID_ENTIDADE = 1"},
       "Verifique o cadastro de CEP!\rCidade não informada para o CEP da entidade do cliente!\rCEP: 79999999",
       ui::mtWarning},
      {"a city without its IBGE code",
       {"UPDATE TALVO_FIN.CIDADE SET CODIGO_MUNICIPIO = NULL"},
       {"UPDATE TALVO_FIN.CIDADE SET CODIGO_MUNICIPIO = 5002704"},
       "Verifique o cadastro de cidade!\rCódigo do município no IBGE não informado!\rCidade: 1 - CAMPO GRANDE",
       ui::mtWarning},
      {"an inactive client entity",
       {"UPDATE TALVO_VEN.ENTIDADE SET ATIVA = 0 WHERE ID_ENTIDADE = 1"},
       {"UPDATE TALVO_VEN.ENTIDADE SET ATIVA = 1 WHERE ID_ENTIDADE = 1"},
       "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ", ui::mtError},
  };
  for (const Caso& c : casos) {
    for (const std::string& s : c.ajuste) Sql(s);
    NovoPedido([&](TF_DigitacaoPedidoDetalhe& d) {
      Digita(d, d.DBEdit1, "90");
      // Queued after the representative was accepted, so the message must belong to the client.
      messages->ExpectDlg(c.mensagem, c.tipo, ui::mbOK);
      Digita(d, d.DBEdit4, "1");
      messages->VerifyDone();
    });
    for (const std::string& s : c.desfaz) Sql(s);
  }
  // The client's own entity is checked, whatever its entity code (typed: 501 for client 1): another
  // client's entity numbered like this client's code, without a postal code, is no reason to refuse it.
  Sql("UPDATE TALVO_VEN.ENTIDADE SET CODIGO_ENTIDADE = 501 WHERE ID_ENTIDADE = 1");
  // This other entity carries code 1, the same number as the internal code of client 1, and has no
  // postal code. A lookup that mixed up the two kinds of code would refuse client 1 because of it.
  Sql("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, CODIGO_ENTIDADE, ATIVA) VALUES (9701, 'OUTRA', 1, 1)");
  Sql("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL) VALUES (9702, 9701, 'OUTRA')");
  NovoPedido([&](TF_DigitacaoPedidoDetalhe& d) {
    Digita(d, d.DBEdit1, "90");
    // Typed is the entity's code, 501, and the record must end with the internal code, 1.
    Digita(d, d.DBEdit4, "501");
    EXPECT_EQ(d.MainTable->FieldByName("CODIGO_CLIENTE").AsInteger(), 1);
    messages->VerifyDone();
  });
  // The client row refers to the entity, so it is deleted first.
  Sql("DELETE FROM TALVO_FIN.CLIENTE WHERE CODIGO_CLIENTE = 9702");
  Sql("DELETE FROM TALVO_VEN.ENTIDADE WHERE ID_ENTIDADE = 9701");
  Sql("UPDATE TALVO_VEN.ENTIDADE SET CODIGO_ENTIDADE = 1 WHERE ID_ENTIDADE = 1");
  // An inactive representative.
  Sql("UPDATE TALVO_VEN.ENTIDADE SET ATIVA = 0 WHERE ID_ENTIDADE = 90");
  NovoPedido([&](TF_DigitacaoPedidoDetalhe& d) {
    messages->ExpectDlg("Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ",
                        ui::mtError, ui::mbOK);
    // The representative alone is enough for the refusal; no client is typed in this order.
    Digita(d, d.DBEdit1, "90");
  });
}

// Category, price table, payment condition and kind as they are left: the
// message of each refusal, and the rows that run no check at all.
TEST_F(CabecalhoPedido, HeaderCodeExitsAndTheirMessages) {
  // All the codes are typed into a single new order, one after another. The additional rows below
  // give each refusal a reason of its own, so the messages can be told apart.
  Sql("INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA) VALUES (3, 'INATIVA', 0)");
  Sql("INSERT INTO TALVO_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, DESCRICAO, TIPO_PRECO) "
      "VALUES (2, 2, 'OUTRA', 'UN')");
  Sql("INSERT INTO TALVO_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, DESCRICAO, TIPO_PRECO) "
      "VALUES (3, 3, 'BLOQUEADA', 'UN')");
  // Table 3 belongs to the representative, so its refusal can come only from the block. Table 2 is
  // not linked to anybody.
  Sql("INSERT INTO TALVO_VEN.TABELA_PRECO_REPRESENTANTE (ID_TABELA_PRECO_REPRESENTANTE, SEQUENCIAL_TABELA_PRECO, "
      "CODIGO_REPRESENTANTE) VALUES (3, 3, 90)");
  // A release two days ago and a block yesterday: the newer row decides, which makes the table
  // blocked.
  Sql("INSERT INTO TALVO_VEN.OCORRENCIA_TABELA_PRECO (ID_OCORRENCIA_TABELA_PRECO, SEQUENCIAL_TABELA_PRECO, DATA, SITUACAO) "
      "VALUES (1, 3, SYSDATE - 2, 'L')");
  Sql("INSERT INTO TALVO_VEN.OCORRENCIA_TABELA_PRECO (ID_OCORRENCIA_TABELA_PRECO, SEQUENCIAL_TABELA_PRECO, DATA, SITUACAO) "
      "VALUES (2, 3, SYSDATE - 1, 'B')");
  // Condition 40 exists without instalments; 50 has instalments but is not the client's.
  Sql("INSERT INTO TALVO_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, DESCRICAO) "
      "VALUES (4, '40', 'SEM PARCELAS')");
  // Condition 40 is permitted for the client's situation, and what stops it is having no
  // instalments. Condition 50 is the reverse.
  Sql("INSERT INTO TALVO_FIN.CONDICAO_SITUACAO (ID_CONDICAO_SITUACAO, SEQUENCIAL_SITUACAO_CLIENTE, "
      "SEQUENCIAL_CONDICAO_PAGAMENTO) VALUES (4, 1, 4)");
  Sql("INSERT INTO TALVO_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, DESCRICAO) "
      "VALUES (5, '50', 'OUTRO CLIENTE')");
  Sql("INSERT INTO TALVO_VEN.PARCELA_CONDICAO (SEQUENCIAL_CONDICAO_PAGAMENTO, NUMERO_PARCELA, QUANTIDADE_DIAS) VALUES (5, 1, 50)");
  Sql("INSERT INTO TALVO_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (3, 'CHEQUE', 'CH')");
  Lista();
  struct Caso {
    const char* nome;
    // A pointer to a member of the form, because the form does not exist yet when the table of
    // cases is built.
    ui::DBEdit* TF_DigitacaoPedidoDetalhe::*edit;
    const char* campo;
    // The typed text is also the expected one afterwards: a refused code stays in the field to be
    // corrected.
    std::string valor;
    std::string mensagem;
    ui::MsgDlgType tipo;
  } casos[] = {
      {"an inactive category", &TF_DigitacaoPedidoDetalhe::DBEdit3, "SEQUENCIAL_CATEGORIA_PEDIDO", "3",
       "Categoria não localizada! Verifique se a Categoria pertence a este Cliente ou Representante, ou se está ativa!",
       ui::mtWarning},
      {"category 0 runs no check", &TF_DigitacaoPedidoDetalhe::DBEdit3, "SEQUENCIAL_CATEGORIA_PEDIDO", "0", "",
       ui::mtWarning},
      {"a blocked table", &TF_DigitacaoPedidoDetalhe::DBEdit5, "NUMERO_TABELA", "3",
       "Não é possível realizar esta operação com uma Tabela Bloqueada!", ui::mtWarning},
      {"a table of neither", &TF_DigitacaoPedidoDetalhe::DBEdit5, "NUMERO_TABELA", "2",
       "Essa Tabela de Preço não pertence ao Cliente ou ao Representante!", ui::mtWarning},
      {"an unknown condition", &TF_DigitacaoPedidoDetalhe::DBEdit6, "CODIGO_CONDICAO_PAGAMENTO", "99",
       "Esta Condição de Pagamento não é autorizada para este Cliente!", ui::mtError},
      {"condition \"0\" that matches none runs no check", &TF_DigitacaoPedidoDetalhe::DBEdit6,
       "CODIGO_CONDICAO_PAGAMENTO", "0", "", ui::mtError},
      {"a condition of another client's situation", &TF_DigitacaoPedidoDetalhe::DBEdit6, "CODIGO_CONDICAO_PAGAMENTO",
       "50", "Esta Condição de Pagamento não é autorizada para este Cliente!", ui::mtError},
      {"a condition without instalments", &TF_DigitacaoPedidoDetalhe::DBEdit6, "CODIGO_CONDICAO_PAGAMENTO", "40",
       "Esta Condição de Pagamento não é autorizada para este Cliente!", ui::mtError},
      {"the client's own condition passes", &TF_DigitacaoPedidoDetalhe::DBEdit6, "CODIGO_CONDICAO_PAGAMENTO", "30", "",
       ui::mtWarning},
      {"a kind not allowed with the condition", &TF_DigitacaoPedidoDetalhe::DBEdit11, "ID_ESPECIE_COBRANCA", "99",
       "Essa Espécie Cobrança não localizada ou não permitida para a Condição de Pagamento!", ui::mtWarning},
      {"a kind that is not the representative's", &TF_DigitacaoPedidoDetalhe::DBEdit11, "ID_ESPECIE_COBRANCA", "3",
       "Essa Espécie Cobrança não é deste Representante!", ui::mtWarning},
  };
  // The rows are not independent. The accepted condition 30 comes right before the two rows on
  // payment kinds, which are checked against the condition on the order.
  NovoPedido([&](TF_DigitacaoPedidoDetalhe& d) {
    Digita(d, d.DBEdit1, "90");
    Digita(d, d.DBEdit4, "1");
    for (const Caso& c : casos) {
      if (!c.mensagem.empty()) messages->ExpectDlg(c.mensagem, c.tipo, ui::mbOK);
      Digita(d, d.*c.edit, c.valor);
      messages->VerifyDone();
      EXPECT_EQ(d.MainTable->FieldByName(c.campo).AsString(), c.valor) << c.nome << ": the typed code stays";
    }
    // A condition the client may not use is told once per value typed: leaving the field
    // again with it says nothing more; typing it again after another says it again.
    const std::string naoAutorizada = "Esta Condição de Pagamento não é autorizada para este Cliente!";
    // The sequence shows what is remembered: leaving with 50 again is silent, 30 in between clears
    // it, and the next 50 is reported once more. Condition 40 after 50 is a new value and reported
    // as well.
    const struct {
      const char* valor;
      bool digitado;  // false: the field is only left again
      bool avisa;
    } passos[] = {{"50", true, true}, {"50", false, false}, {"50", false, false},
                  {"30", true, false}, {"50", true, true}, {"40", true, true}};
    for (const auto& p : passos) {
      // Names the step in a failure report, since the same value occurs several times.
      SCOPED_TRACE(std::string(p.valor) + (p.digitado ? " typed" : " left again"));
      if (p.avisa) messages->ExpectDlg(naoAutorizada, ui::mtError, ui::mbOK);
      if (p.digitado) {
        Digita(d, d.DBEdit6, p.valor);
      } else {
        // Leaves the field without typing. Here the exit may still refuse with EAbort, only
        // without a message.
        try {
          d.DBEdit6->DoExit();
        } catch (const ui::EAbort&) {
        }
      }
      messages->VerifyDone();
    }
  });
  // An unchanged stored order: no check, no message.
  Pedido(5001);
  Localiza(5001);
  Detalhe();
  f->MainTable.Edit();
  // Writes the value that is already there, so the order has nothing new.
  f->MainTable.FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").SetAsInteger(1);
  // Passes over the four code fields of a stored order; none may raise a message, because nothing
  // was typed.
  for (ui::DBEdit* e : {d_->DBEdit3, d_->DBEdit5, d_->DBEdit6, d_->DBEdit11}) e->DoExit();
  messages->VerifyDone();
  f->MainTable.Cancel();
}

// Each activation checks the stored order's kind against its client's (or its
// representative's) kinds; an empty client, kind or representative is no error.
TEST_F(DigitacaoPedidoDetalhe, ActivationChecksThePaymentKindUnlessAnEditIsEmpty) {
  // Activation happens often, also after each message box closes. The checks must therefore be
  // strict the first time and quiet on the repeat, or the user could not get out of the message.
  Pedido(5001);
  Lista();
  Localiza(5001);
  Detalhe();
  f->MainTable.Edit();
  // True when the activation went through, false when it was refused.
  auto ativa = [&] {
    try {
      d_->FormActivate(d_);
    } catch (const ui::EAbort&) {
      return false;
    }
    return true;
  };
  EXPECT_TRUE(ativa()) << "kind 1 is the representative's";
  messages->VerifyDone();
  // A box whose text is no number is refused naming it, never read as code 0;
  // the activation after the message finds the stored code and passes.
  const struct {
    ui::DBEdit* edit;
    const char *texto, *caixa;
  } errados[] = {{d_->DBEdit4, "1O", "Cliente"},
                 {d_->DBEdit11, "1,5,", "Espécie Pagto."},
                 {d_->DBEdit1, "9O", "Representante"}};
  for (const auto& e : errados) {
    SCOPED_TRACE(e.caixa);
    // The text is put back after the refusal, so the three fields are tried one at a time.
    const std::string antes = e.edit->Text();
    // Changes the text in the box only, not the value in the record; the check must look at what
    // the user sees.
    e.edit->SetText(e.texto);
    messages->ExpectDlg(std::string("\"") + e.texto + "\" não é um número válido para o campo \"" + e.caixa + "\".",
                        ui::mtWarning, ui::mbOK);
    // "1O" has the letter O at its end and "1,5," a comma too many. Neither may be read as some
    // number.
    EXPECT_FALSE(ativa());
    messages->VerifyDone();
    e.edit->SetText(antes);
    EXPECT_TRUE(ativa());
    messages->VerifyDone();
  }
  Sql("INSERT INTO TALVO_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (3, 'CHEQUE', 'CH')");
  // Kind 3 exists, but neither the client nor the representative has it.
  f->MainTable.FieldByName("ID_ESPECIE_COBRANCA").SetAsInteger(3);
  messages->ExpectDlg("Essa Espécie Cobrança não é autorizada para este Cliente!", ui::mtError, ui::mbOK);
  EXPECT_FALSE(ativa());
  messages->VerifyDone();
  // The refusal opens the way to correct it: the lookup button is enabled.
  EXPECT_TRUE(d_->B_EspeciePagamento->Enabled());
  // Closing the message activates the form again: the same refused kind is not asked again (it
  // asked for ever), and the clerk corrects it in the enabled box.
  EXPECT_TRUE(ativa());
  messages->VerifyDone();
  // The client's own kinds decide once it has any.
  Sql("INSERT INTO TALVO_FIN.ESPECIE_COBRANCA_CLIENTE (CODIGO_CLIENTE, ID_ESPECIE_COBRANCA) VALUES (1, 3)");
  // The client now has kind 3 as its own, and the same value that was refused before is accepted.
  EXPECT_TRUE(ativa());
  // Kind 1 is still the representative's, but that no longer counts once the client has kinds of
  // its own.
  f->MainTable.FieldByName("ID_ESPECIE_COBRANCA").SetAsInteger(1);
  messages->ExpectDlg("Essa Espécie Cobrança não é autorizada para este Cliente!", ui::mtError, ui::mbOK);
  EXPECT_FALSE(ativa());
  messages->VerifyDone();
  // Empty edits: nothing converted, nothing refused.
  for (const char* c : {"CODIGO_ENTIDADE_CLIENTE", "ID_ESPECIE_COBRANCA", "CODIGO_ENTIDADE_REPRESENTANTE"}) {
    // Each of the three fields is emptied alone and restored, so the other two are filled while it
    // is tested.
    const db::Value antes = f->MainTable.FieldByName(c).Value();
    f->MainTable.FieldByName(c).Clear();
    EXPECT_TRUE(ativa()) << c;
    f->MainTable.FieldByName(c).SetValue(antes);
  }
  messages->VerifyDone();
  f->MainTable.Cancel();
}

// The window's activation runs the payment-kind check, also when it comes back from a dialog.
TEST_F(DigitacaoPedidoDetalhe, TheWindowsActivationChecksThePaymentKind) {
  // Where the previous test calls the handler itself, this one uses the window's own activation
  // and so makes sure that the handler is connected.
  Pedido(5001);
  Sql("INSERT INTO TALVO_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (3, 'CHEQUE', 'CH')");
  // The kind is stored in the order, not typed; the check has to work on an order as it was read.
  Sql("UPDATE TALVO_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = 3 WHERE SEQUENCIAL_PEDIDO = 5001");
  Lista();
  Localiza(5001);
  Detalhe();
  messages->ExpectDlg("Essa Espécie Cobrança não é autorizada para este Cliente!", ui::mtError, ui::mbOK);
  // Activating the form is the whole trigger. Nothing was edited before.
  d_->DoActivate();
  messages->VerifyDone();
  EXPECT_TRUE(d_->B_EspeciePagamento->Enabled());
}

// The item buttons by the order's state and the company's billing form: 1 on, 0 off, -1 kept.
TEST_F(DigitacaoPedidoDetalhe, ItemButtonsByOrderStateAndBillingForm) {
  // The buttons depend on the order's state, the company's billing form and the item the cursor is
  // on. A rule may also leave a button as it is, which the test has to tell apart from switching
  // it off.
  Pedido(5001);
  Item(1, 5001, 2, 10);
  Item(2, 5001, 3, 10);
  // An entry in a lot puts item 2 in shipment, while item 1 stays free.
  Sql("INSERT INTO TALVO_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO) "
      "VALUES (1, 2, 5001)");
  Lista();
  Localiza(5001);
  Detalhe();
  d_->ReabreItens();
  f->MainTable.Edit();
  struct Caso {
    const char* nome;
    const char* metodo;
    // The form "R" is more generous: an invoiced order keeps its buttons for adding and deleting
    // as they were and enables the cut, where the other form switches them off.
    const char* forma;
    std::map<std::string, db::Value> campos;
    int item;  // 2 is in shipment
    // The two cut buttons are compared together under cortes. In rows with -1 there they are
    // skipped, as the other columns with -1 are checked to be unchanged.
    int adiciona, altera, exclui, cortes, grade;
  } casos[] = {
      {"closed", "METODO_O", "N", {{"FECHADO", db::Value(1)}}, 1, 0, 1, 0, 0, 0},
      {"generated from another", "METODO_O", "R", {{"SEQUENCIAL_PEDIDO_ORIGEM", db::Value(9)}}, 1, 0, 1, 0, 0, 0},
      {"method C changes nothing", "METODO_C", "N", {}, 1, -1, -1, -1, -1, -1},
      {"invoiced", "METODO_O", "N", {{"CONDICAO_PEDIDO", db::Value("FATURADO")}}, 1, 0, -1, 0, 0, 0},
      {"re-invoiced", "METODO_O", "N", {{"PEDIDO_REFATURADO", db::Value(1)}}, 1, 0, -1, 0, 0, 0},
      {"open, item free", "METODO_O", "N", {}, 1, 1, 1, 1, -1, 1},
      {"open, item in shipment", "METODO_O", "N", {}, 2, -1, 1, 0, 0, -1},
      {"R: sealed, not boarded", "METODO_O", "R", {{"NUMERO_LACRE", db::Value("L-1")}}, 1, -1, 1, -1, 1, -1},
      {"R: sealed and boarded counts as open", "METODO_O", "R",
       {{"NUMERO_LACRE", db::Value("L-1")}, {"MODO_EMBARQUE", db::Value(1)}}, 1, 1, 1, 1, -1, 1},
      {"R: invoiced", "METODO_O", "R", {{"SITUACAO_PED", db::Value("Faturado")}}, 2, -1, 1, -1, 1, -1},
      {"R: re-invoiced", "METODO_O", "R", {{"PEDIDO_REFATURADO", db::Value(1)}}, 1, -1, 1, -1, 1, -1},
      {"R: open, item free", "METODO_O", "R", {}, 1, 1, 1, 1, -1, 1},
      {"R: open, item in shipment", "METODO_O", "R", {}, 2, 1, 1, 0, 0, 0},
  };
  for (const Caso& c : casos) {
    // Both settings are written for each row and must be picked up by the handler, which is called
    // directly below.
    session_->ExecuteWith("UPDATE TALVO.CONFIG_TALVO SET CALCULO_FATURAMENTO = :m, FORMA_FATURAMENTO = :f",
                          {{"m", db::Value(c.metodo)}, {"f", db::Value(c.forma)}});
    std::map<std::string, db::Value> antes;
    for (const auto& [campo, valor] : c.campos) {
      // The old values are kept so that each row starts from the same open order.
      antes[campo] = f->MainTable.FieldByName(campo).Value();
      f->MainTable.FieldByName(campo).SetValue(valor);
    }
    // Moving to the item can run the handler as well. The buttons are therefore preset after this
    // line and not before.
    ASSERT_TRUE(d_->Q_Item_Pedido.Locate("SEQUENCIAL_ITEM_PEDIDO", db::Value(c.item))) << c.nome;
    // Twice, from everything off and from everything on, so that "kept" shows.
    for (bool inicial : {false, true}) {
      for (ui::SpeedButton* b : {d_->B_Adiciona, d_->B_Altera, d_->B_Exclui, d_->btnListaCortesProdutos,
                                 d_->btnCortarProdutoPedido})
        b->SetEnabled(inicial);
      d_->cxGridItensDBTV->SetEnabled(inicial);
      // Called by hand for the item already current, so its effect is seen on the preset buttons
      // alone.
      d_->Q_Item_PedidoAfterScroll();
      // With -1 expected, the button has to equal its start value. Only the two rounds together
      // prove "kept", since a button that is switched off would look kept when it started off.
      auto confere = [&](const char* nome, bool atual, int esperado) {
        EXPECT_EQ(atual, esperado < 0 ? inicial : esperado == 1) << c.nome << ": " << nome << " from " << inicial;
      };
      confere("B_Adiciona", d_->B_Adiciona->Enabled(), c.adiciona);
      confere("B_Altera", d_->B_Altera->Enabled(), c.altera);
      confere("B_Exclui", d_->B_Exclui->Enabled(), c.exclui);
      if (c.cortes >= 0) {
        confere("btnListaCortesProdutos", d_->btnListaCortesProdutos->Enabled(), c.cortes);
        confere("btnCortarProdutoPedido", d_->btnCortarProdutoPedido->Enabled(), c.cortes);
      }
      confere("grid", d_->cxGridItensDBTV->Enabled(), c.grade);
    }
    // Restores the record without ending the edit, which lasts over all rows.
    for (const auto& [campo, valor] : antes) f->MainTable.FieldByName(campo).SetValue(valor);
  }
  f->MainTable.Cancel();
}

// The client's order number is required, when the client asks for it in the XML, before an
// order with items is saved, left or followed by a new one.
TEST_F(DigitacaoPedidoDetalhe, ClientOrderNumberRequiredForClientsThatAskForIt) {
  // The same rule is met on three ways: called directly, through the credit request that needs a
  // client first, and when the window is asked to close.
  Pedido(5001);
  Item(1, 5001, 2, 10);
  Lista();
  Localiza(5001);
  Detalhe();
  // The rule applies to orders with items, so the one item has to be loaded.
  d_->ReabreItens();
  f->MainTable.Edit();
  const std::string mensagem =
      "Atenção! É obrigatório informar o Pedido Cliente na aba entrega! Por Favor verifique!";
  // Empty, blanks and the placeholder S/N all count as no number. With the client's demand
  // switched off, even an empty field passes.
  struct Caso {
    int exige;
    db::Value numero;
    bool recusa;
  } casos[] = {{1, db::Value(), true},       {1, db::Value("S/N"), true}, {1, db::Value("  "), true},
               {1, db::Value("PO-12"), false}, {0, db::Value(), false}};
  for (const Caso& c : casos) {
    // Normally read with the client; set here so that both values can be tried on one order.
    d_->vExigeInfPedidoCompraXML = c.exige;
    f->MainTable.FieldByName("PEDIDO_CLIENTE").SetValue(c.numero);
    d_->sair = d_->permiteFechar = !c.recusa;
    if (c.recusa) messages->ExpectDlg(mensagem, ui::mtError, ui::mbOK);
    bool recusou = false;
    try {
      d_->ValidaPedidoCliente();
    } catch (const ui::EAbort&) {
      recusou = true;
    }
    messages->VerifyDone();
    EXPECT_EQ(recusou, c.recusa) << c.numero.AsString();
    EXPECT_EQ(d_->permiteFechar, !c.recusa) << c.numero.AsString();
  }
  // A credit request needs a client.
  const db::Value cliente = f->MainTable.FieldByName("CODIGO_ENTIDADE_CLIENTE").Value();
  f->MainTable.FieldByName("CODIGO_ENTIDADE_CLIENTE").Clear();
  messages->ExpectDlg("É Necessário Selecionar um Cliente Para Solicitar Crédito", ui::mtInformation, ui::mbOK);
  // The client's code was cleared above, so the request ends with its own message before the
  // credit is looked at.
  EXPECT_THROW(d_->B_SolicitaCreditoClick(d_->B_SolicitaCredito), ui::EAbort);
  messages->VerifyDone();
  f->MainTable.FieldByName("CODIGO_ENTIDADE_CLIENTE").SetValue(cliente);
  // The close query takes the refusal: the window stays.
  d_->vExigeInfPedidoCompraXML = 1;
  f->MainTable.FieldByName("PEDIDO_CLIENTE").SetAsString("S/N");
  messages->ExpectDlg(mensagem, ui::mtError, ui::mbOK);
  bool pode = true;
  // The handler reports through its second argument. A refusal inside it must become "do not
  // close" and may not leave as an exception.
  d_->FormCloseQuery(d_, pode);
  messages->VerifyDone();
  EXPECT_FALSE(pode);
  f->MainTable.Cancel();
}

// Delivery boxes, the place lookup, the port, the shipment client and the return invoice.
TEST_F(DigitacaoPedidoDetalhe, DeliveryPlacePortShipmentClientAndReturnInvoice) {
  // Five small rules of the delivery and remittance tabs on one order that is edited throughout
  // and cancelled at the end; nothing of it is stored.
  Pedido(5001);
  Sql("INSERT INTO TALVO_FIN.LOCAL_ENTREGA (SEQUENCIAL_LOCAL_ENTREGA, CODIGO_CLIENTE, CODIGO_LOCAL, ENDERECO, BAIRRO, "
      "CIDADE, CEP, UF) VALUES (7, 1, 'CD', 'RUA A', 'CENTRO', 'CAMPO GRANDE', '79002000', 'MS')");
  Sql("UPDATE TALVO_VEN.PEDIDO SET SEQUENCIAL_LOCAL_ENTREGA = 7 WHERE SEQUENCIAL_PEDIDO = 5001");
  Sql("INSERT INTO TALVO_VEN.PORTO (SEQUENCIAL_PORTO, DESCRICAO, UF) VALUES (3, 'PORTO DE SANTOS', 'SP')");
  Lista();
  Localiza(5001);
  Detalhe();
  f->MainTable.Edit();
  // Fills the list of places and ticks the box that matches the stored place 7.
  d_->CarregaLocalEntrega();
  EXPECT_TRUE(d_->check_outro->Checked());
  EXPECT_FALSE(d_->check_enderecoprincipal->Enabled()) << "a ticked box disables the other";
  EXPECT_EQ(d_->lb_bairro_local_entrega->Caption(), "Bairro: CENTRO");

  // The main address: no place, no labels, no choice in the list.
  d_->check_outro->SetChecked(false);
  // The boxes work as a pair: exactly one is ticked, and the ticked one is disabled so that it can
  // only be changed through the other.
  EXPECT_TRUE(d_->check_enderecoprincipal->Checked()) << "unticking one ticks the other";
  EXPECT_FALSE(d_->check_outro->Enabled());
  // Choosing the main address empties the key, the selection, the labels and the lookup button
  // together. If the key stayed, the order would still go to the old place.
  EXPECT_TRUE(f->MainTable.FieldByName("SEQUENCIAL_LOCAL_ENTREGA").IsNull());
  EXPECT_EQ(d_->DBLookupComboBox2->KeyValue(), "");
  EXPECT_EQ(d_->lb_bairro_local_entrega->Caption(), "");
  EXPECT_FALSE(d_->B_Local_Entrega->Enabled());
  // The way back: the list and its button are usable again, but no place has been chosen yet.
  d_->check_enderecoprincipal->SetChecked(false);
  EXPECT_TRUE(d_->check_outro->Checked());
  EXPECT_TRUE(d_->DBLookupComboBox2->Enabled());
  EXPECT_TRUE(d_->B_Local_Entrega->Enabled());

  // The place lookup needs a client first.
  const db::Value cliente = f->MainTable.FieldByName("CODIGO_CLIENTE").Value();
  // The internal code is taken away for one step and put back, as the places belong to a client.
  f->MainTable.FieldByName("CODIGO_CLIENTE").Clear();
  messages->ExpectDlg("É necessário informar o Cliente!", ui::mtWarning, ui::mbOK);
  EXPECT_THROW(d_->B_Local_EntregaClick(d_->B_Local_Entrega), ui::EAbort);
  messages->VerifyDone();
  f->MainTable.FieldByName("CODIGO_CLIENTE").SetValue(cliente);

  // The port: its description, empty for one that does not exist, no message.
  for (const auto& [porto, descricao] : {std::pair{3, "PORTO DE SANTOS"}, std::pair{4, ""}}) {
    // Port 3 exists and port 4 does not. An unknown port clears the description of the previous
    // one instead of leaving it beside a wrong key.
    f->MainTable.FieldByName("SEQUENCIAL_PORTO").SetAsInteger(porto);
    d_->DBEdit14Exit(d_->DBEdit14);
    EXPECT_EQ(f->MainTable.FieldByName("DESCRICAO_PORTO").AsString(), descricao) << porto;
  }
  messages->VerifyDone();

  // The shipment client: one of the representative's (a deleted link does not count).
  Sql("UPDATE TALVO_FIN.CLIENTE_REPRESENTANTE SET DATA_EXCLUSAO = SYSDATE WHERE CODIGO_CLIENTE = 2");
  // Counts the questions about the taxpayer status. Of the four attempts below only the first
  // finds a client and may ask.
  int consultas = 0;
  d_->ConsultaClienteNotaRemessaSituacaoSEFAZ = [&] { ++consultas; };
  // Not found covers three causes: a deleted link, an order without representative, and a client
  // that does not exist.
  struct Remessa {
    int cliente;
    db::Value representante;
    bool achado;
  } remessas[] = {{1, db::Value(90), true}, {2, db::Value(90), false}, {1, db::Value(), false}, {77, db::Value(90), false}};
  for (const Remessa& r : remessas) {
    f->MainTable.FieldByName("CODIGO_REPRESENTANTE").SetValue(r.representante);
    f->MainTable.FieldByName("CODIGO_CLIENTE_REMESSA").SetAsInteger(r.cliente);
    // Shown on purpose before each attempt, so that hiding it after a failed lookup can be
    // observed.
    d_->tabRemessaContaOrdemPanelSituacaoSEFAZ->SetVisible(true);
    if (!r.achado) messages->ExpectDlg("Cliente não Encontrado", ui::mtError, ui::mbOK);
    d_->DBEdit15Exit(d_->DBEdit15);
    messages->VerifyDone();
    // A client that was not found is removed from the order together with its name.
    EXPECT_EQ(f->MainTable.FieldByName("CODIGO_CLIENTE_REMESSA").IsNull(), !r.achado) << r.cliente;
    EXPECT_EQ(f->MainTable.FieldByName("RAZAO_CLIENTE_REMESSA").AsString(), r.achado ? "Cliente 1" : "") << r.cliente;
    if (!r.achado) { EXPECT_FALSE(d_->tabRemessaContaOrdemPanelSituacaoSEFAZ->Visible()) << r.cliente; }
  }
  EXPECT_EQ(consultas, 1) << "the taxpayer status of the client found";
  f->MainTable.FieldByName("CODIGO_REPRESENTANTE").SetAsInteger(90);

  // The return invoice: open, of a category that asks for a bulletin, of the order's client.
  Sql("INSERT INTO TALVO_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, "
      "SOLICITAR_BOLETIM_OCORRENCIA) VALUES (1, 'DEVOLUCAO', 1)");
  // A second category of incoming invoices that does not ask for a bulletin; invoice 64 uses it.
  Sql("INSERT INTO TALVO_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, "
      "SOLICITAR_BOLETIM_OCORRENCIA) VALUES (2, 'COMPRA', 0)");
  // One invoice per cause of refusal: 62 is closed, 63 belongs to client 2, 64 has the wrong
  // category. Only 61 meets all conditions.
  for (const char* nota : {"(61, 1, 1, 'A', 61)", "(62, 1, 1, 'F', 62)", "(63, 2, 1, 'A', 63)", "(64, 1, 2, 'A', 64)"})
    Sql(std::string("INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_CLIENTE, "
                    "SEQUENCIAL_CATEGORIA_ENTRADA, SITUACAO, NOTA_ENTRADA) VALUES ") + nota);
  Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET SERIE = '1', CODIGO_EMPRESA = 1");
  // The accepted invoice comes last, so its description is what the check after the loop finds.
  struct Devolucao {
    const char* nome;
    int nota;
    bool aceita;
  } devolucoes[] = {{"closed", 62, false}, {"another client's", 63, false}, {"no bulletin category", 64, false},
                    {"not found", 99, false}, {"open, of the client", 61, true}};
  for (const Devolucao& dv : devolucoes) {
    f->MainTable.FieldByName("NOTA_DEVOLUCAO").SetAsInteger(dv.nota);
    if (!dv.aceita)
      messages->ExpectDlg("Atenção! Nota de Devolução não está aberta ou não pertence ao cliente informado neste pedido! "
                          "Por favor Verifique!",
                          ui::mtError, ui::mbOK);
    bool recusou = false;
    try {
      d_->DBNotaDevolucaoExit(d_->DBNotaDevolucao);
    } catch (const ui::EAbort&) {
      recusou = true;
    }
    messages->VerifyDone();
    EXPECT_EQ(recusou, !dv.aceita) << dv.nome;
    // Follows each attempt, both ways: a refusal resets it, the accepted invoice sets it.
    EXPECT_EQ(d_->NotaDevolucao_Ok, dv.aceita) << dv.nome;
    EXPECT_EQ(f->MainTable.FieldByName("NOTA_DEVOLUCAO").AsInteger(), dv.nota) << "the typed key stays: " << dv.nome;
  }
  EXPECT_EQ(f->MainTable.FieldByName("DESC_ENTRADA_DEV").AsString(), "Nota: 61 Série: 1");
  // Key 0 is accepted unchecked and leaves the flag alone.
  d_->NotaDevolucao_Ok = false;
  f->MainTable.FieldByName("NOTA_DEVOLUCAO").SetAsInteger(0);
  d_->DBNotaDevolucaoExit(d_->DBNotaDevolucao);
  EXPECT_FALSE(d_->NotaDevolucao_Ok);
  messages->VerifyDone();
  f->MainTable.Cancel();
}

// The export tab by category and client state, and the freight modalities by the NF-e layout.
TEST_F(DigitacaoPedidoDetalhe, ExportTabByCategoryAndFreightModalitiesByLayout) {
  // Three parts: when the export tab shows, which freight modalities are offered for a layout of
  // the NF-e, and what the chosen modality does to the freight charge.
  Pedido(5001);
  Sql("INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA, SUB_OPERACAO) "
      "VALUES (2, 'EXPORTACAO', 1, 'EXP')");
  for (int m : {0, 1, 2, 3, 4, 9})
    Sql("INSERT INTO TALVO_FIS.MODALIDADE_FRETE_NFE (CODIGO_MODALIDADE_FRETE, DESCRICAO) VALUES (" + std::to_string(m) +
        ", 'M" + std::to_string(m) + "')");
  Lista();
  Localiza(5001);
  Detalhe();
  f->MainTable.Edit();
  // The tab shows for an export category or a client of state "EX". A category that does not
  // exist, 99, hides it even for the foreign client.
  struct Aba {
    db::Value categoria;
    const char* uf;
    bool exportacao;
  } abas[] = {{db::Value(1), "MS", false}, {db::Value(2), "MS", true}, {db::Value(1), "EX", true},
              {db::Value(99), "EX", false}};
  for (const Aba& a : abas) {
    f->MainTable.FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").SetValue(a.categoria);
    // Written again in each row, because a hidden tab clears it. A row with the tab visible must
    // leave the port alone.
    f->MainTable.FieldByName("SEQUENCIAL_PORTO").SetAsInteger(3);
    d_->vUf_Cliente = a.uf;
    d_->ConfiguraAbasCategoria();
    EXPECT_EQ(d_->Tab_Exp->TabVisible(), a.exportacao) << a.categoria.AsString() << a.uf;
    EXPECT_EQ(f->MainTable.FieldByName("SEQUENCIAL_PORTO").IsNull(), !a.exportacao) << a.categoria.AsString() << a.uf;
  }

  // Modalities 3 and 4 belong to layout 4.00. An unknown layout is treated like the older one and
  // offers four choices.
  struct Layout {
    const char* versao;
    std::vector<std::string> chaves;
  } layouts[] = {{"3.10", {"0", "1", "2", "9"}}, {nullptr, {"0", "1", "2", "9"}}, {"4.00", {"0", "1", "2", "3", "4", "9"}}};
  for (const Layout& l : layouts) {
    session_->ExecuteWith("UPDATE TALVO_VEN.PARAMETROS SET VERSAO_XML_NFE = :v",
                          {{"v", l.versao ? db::Value(l.versao) : db::Value()}});
    d_->CarregaModalidadesFrete();
    std::vector<std::string> chaves;
    // Only the keys are compared, in the order the list offers them.
    for (const auto& e : d_->dblkModalidadeFrete->List()) chaves.push_back(e.key);
    EXPECT_EQ(chaves, l.chaves) << (l.versao ? l.versao : "null");
  }

  // Modality 1 takes the charge and the freight value away; 0 enables the box again, unticked.
  f->MainTable.FieldByName("FECHADO").SetAsInteger(0);
  f->MainTable.FieldByName("CODIGO_MODALIDADE_FRETE").SetAsInteger(0);
  // The charge and a value of 150 are filled in first, so that taking them away under modality 1
  // becomes visible.
  f->MainTable.FieldByName("COBRAR_FRETE_VENDA").SetAsInteger(1);
  f->MainTable.FieldByName("VALOR_FRETE").SetAsFloat(150);
  // Called as after choosing from the list. Modality 0 permits the charge, so box and value stay
  // open for typing.
  d_->dblkModalidadeFreteCloseUp(d_->dblkModalidadeFrete);
  EXPECT_TRUE(d_->chkCobrarFrete->Enabled());
  EXPECT_FALSE(d_->dbValorFrete->ReadOnly());
  f->MainTable.FieldByName("CODIGO_MODALIDADE_FRETE").SetAsInteger(1);
  d_->dblkModalidadeFreteCloseUp(d_->dblkModalidadeFrete);
  // The charge flag and the value are both reset, and both controls are locked, so no amount can
  // remain on an order that may not charge freight.
  EXPECT_EQ(f->MainTable.FieldByName("COBRAR_FRETE_VENDA").AsInteger(), 0);
  EXPECT_EQ(f->MainTable.FieldByName("VALOR_FRETE").AsFloat(), 0);
  EXPECT_FALSE(d_->chkCobrarFrete->Enabled());
  EXPECT_TRUE(d_->dbValorFrete->ReadOnly());
  f->MainTable.FieldByName("CODIGO_MODALIDADE_FRETE").SetAsInteger(0);
  d_->dblkModalidadeFreteCloseUp(d_->dblkModalidadeFrete);
  EXPECT_TRUE(d_->chkCobrarFrete->Enabled());
  // Going back to 0 opens the box without bringing the old charge back; the user has to tick it
  // again.
  EXPECT_FALSE(d_->chkCobrarFrete->Checked());
  f->MainTable.Cancel();
}

// The price table, payment condition and payment kind a client brings, by each default rule: a
// single one is written and fixed, a default one is proposed and left to confirm, several leave
// the choice, none leaves the edit free. Each part reads "value/fixo|livre/ok|não" ("-": none).
// The table's edit ends free whatever the rule: the credit refresh that closes the client exit
// reopens the client query, which frees the table of a new order without sections.
TEST_F(CabecalhoPedido, TableConditionAndKindDefaultsByTheirRules) {
  // Further tables, beside table 1, that a client or the representative can be linked to. On their
  // own they change nothing.
  for (int t : {2, 3})
    Sql("INSERT INTO TALVO_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, DESCRICAO, TIPO_PRECO) VALUES (" +
        std::to_string(t) + ", " + std::to_string(t) + ", 'TABELA " + std::to_string(t) + "', 'UN')");
  Sql("INSERT INTO TALVO_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, DESCRICAO) "
      "VALUES (2, '60', '60 DIAS')");
  Sql("INSERT INTO TALVO_VEN.PARCELA_CONDICAO (SEQUENCIAL_CONDICAO_PAGAMENTO, NUMERO_PARCELA, QUANTIDADE_DIAS) VALUES (2, 1, 60)");
  Lista();
  // The opening of a statement; the cases append their values, in the order of the columns named
  // here.
  const std::string tabelaCliente =
      "INSERT INTO TALVO_FIN.CLIENTE_TABELA_PRECO (ID_CLIENTE_TABELA_PRECO, CODIGO_CLIENTE, SEQUENCIAL_TABELA_PRECO, "
      "PADRAO) VALUES ";
  const std::string especieCliente =
      "INSERT INTO TALVO_FIN.ESPECIE_COBRANCA_CLIENTE (CODIGO_CLIENTE, ID_ESPECIE_COBRANCA, PADRAO) VALUES ";
  // In the default data the representative has one table, one condition and two kinds. Each row
  // adds or removes one link and takes it back, except where the next row goes on with it: the
  // second condition is inserted in one row and removed by the following one.
  struct Caso {
    const char* nome;
    std::vector<std::string> ajuste, desfaz;
    std::string tabela, condicao, especie;
    // The item entry opens only if every part is settled, which is the case in a single row, the
    // one with the client's single kind.
    int itens;  // times the item entry opened
  } casos[] = {
      {"the representative's single table, the single condition, his two kinds", {}, {}, "1/livre/ok", "30/fixo/ok",
       "-/livre/não", 0},
      {"two tables of the representative: none proposed, so no condition either",
       {"INSERT INTO TALVO_VEN.TABELA_PRECO_REPRESENTANTE (ID_TABELA_PRECO_REPRESENTANTE, SEQUENCIAL_TABELA_PRECO, "
        "CODIGO_REPRESENTANTE) VALUES (2, 2, 90)"},
       {"DELETE FROM TALVO_VEN.TABELA_PRECO_REPRESENTANTE WHERE ID_TABELA_PRECO_REPRESENTANTE = 2"}, "-/livre/não",
       "-/livre/não", "-/livre/não", 0},
      {"no table of the representative", {"DELETE FROM TALVO_VEN.TABELA_PRECO_REPRESENTANTE"},
       {"INSERT INTO TALVO_VEN.TABELA_PRECO_REPRESENTANTE (ID_TABELA_PRECO_REPRESENTANTE, SEQUENCIAL_TABELA_PRECO, "
        "CODIGO_REPRESENTANTE) VALUES (1, 1, 90)"},
       "-/livre/não", "-/livre/não", "-/livre/não", 0},
      {"the client's single table before the representative's", {tabelaCliente + "(1, 1, 2, 0)"},
       {"DELETE FROM TALVO_FIN.CLIENTE_TABELA_PRECO"}, "2/livre/ok", "30/fixo/ok", "-/livre/não", 0},
      {"two tables of the client: its default, still to choose",
       {tabelaCliente + "(1, 1, 2, 0)", tabelaCliente + "(2, 1, 3, 1)"}, {"DELETE FROM TALVO_FIN.CLIENTE_TABELA_PRECO"},
       "3/livre/ok", "30/fixo/ok", "-/livre/não", 0},
      {"two conditions: the main one proposed, to confirm",
       {"INSERT INTO TALVO_FIN.CONDICAO_SITUACAO (ID_CONDICAO_SITUACAO, SEQUENCIAL_SITUACAO_CLIENTE, "
        "SEQUENCIAL_CONDICAO_PAGAMENTO, PRINCIPAL) VALUES (2, 1, 2, 1)"},
       {}, "1/livre/ok", "60/livre/não", "-/livre/não", 0},
      {"two conditions, none the main one", {"UPDATE TALVO_FIN.CONDICAO_SITUACAO SET PRINCIPAL = 0"},
       {"DELETE FROM TALVO_FIN.CONDICAO_SITUACAO WHERE ID_CONDICAO_SITUACAO = 2"}, "1/livre/ok", "-/livre/não",
       "-/livre/não", 0},
      {"the client's single kind: every part holds and the item entry opens", {especieCliente + "(1, 1, 0)"},
       {"DELETE FROM TALVO_FIN.ESPECIE_COBRANCA_CLIENTE"}, "1/livre/ok", "30/fixo/ok", "1/fixo/ok", 1},
      {"two kinds of the client: its default, to confirm", {especieCliente + "(1, 1, 0)", especieCliente + "(1, 2, 1)"},
       {"DELETE FROM TALVO_FIN.ESPECIE_COBRANCA_CLIENTE"}, "1/livre/ok", "30/fixo/ok", "2/livre/não", 0},
      {"two kinds of the client, none default: the representative's single one",
       {especieCliente + "(1, 1, 0)", especieCliente + "(1, 2, 0)",
        "DELETE FROM TALVO_FIN.ESPECIE_COBRANCA_REPRES WHERE ID_ESPECIE_COBRANCA = 2"},
       {"DELETE FROM TALVO_FIN.ESPECIE_COBRANCA_CLIENTE"}, "1/livre/ok", "30/fixo/ok", "1/livre/não", 0},
      {"the company searches the kind: its own default, fixed",
       {"UPDATE TALVO_VEN.PARAMETROS SET BUSCA_ESPECIE_COBRANCA_VENDA = 1, ID_ESPECIE_COBRANCA_PADRAO = 2"},
       {"UPDATE TALVO_VEN.PARAMETROS SET BUSCA_ESPECIE_COBRANCA_VENDA = 0"}, "1/livre/ok", "30/fixo/ok", "2/fixo/não", 0},
  };
  for (const Caso& c : casos) {
    for (const std::string& s : c.ajuste) Sql(s);
    f->ReabreParametros();
    NovoPedido([&](TF_DigitacaoPedidoDetalhe& d) {
      int itens = 0;
      // Counts without opening the item screen. The client's exit may press the button by itself.
      d.B_Adiciona->OnClick = [&](ui::Component*) { ++itens; };  // stands in for the item detail
      Digita(d, d.DBEdit1, "90");
      Digita(d, d.DBEdit4, "1");
      // Value, state of the lookup button, and whether the part is settled. "60/livre/não" thus
      // reads as proposed, free to change and still to be confirmed, and "2/fixo/não" as fixed but
      // not settled.
      auto parte = [&](const char* campo, ui::SpeedButton* botao, bool ok) {
        return Valor(d, campo) + (botao->Enabled() ? "/livre/" : "/fixo/") + (ok ? "ok" : "não");
      };
      // The condition's code is text and not a number, so it is read directly and not with the
      // helper for numbers.
      const std::string condicao = d.MainTable->FieldByName("CODIGO_CONDICAO_PAGAMENTO").IsNull()
                                       ? "-"
                                       : d.MainTable->FieldByName("CODIGO_CONDICAO_PAGAMENTO").AsString();
      EXPECT_EQ(parte("NUMERO_TABELA", d.B_TabelaPreco, d.TabelaPreco_OK), c.tabela) << c.nome;
      EXPECT_EQ(condicao + (d.B_CondicaoPagamento->Enabled() ? "/livre/" : "/fixo/") +
                    (d.CondicaoPagamento_OK ? "ok" : "não"),
                c.condicao)
          << c.nome;
      EXPECT_EQ(parte("ID_ESPECIE_COBRANCA", d.B_EspeciePagamento, d.EspeciePagamento_OK), c.especie) << c.nome;
      // A default that only waits for confirmation must not open the item entry, although each
      // field already holds a value.
      EXPECT_EQ(itens, c.itens) << c.nome;
    });
    // Undoes the row in the tables. The kind removed from the representative is not put back, so
    // the last row, on the company's default kind, runs without that link.
    for (const std::string& s : c.desfaz) Sql(s);
  }
}

// The header-complete rule: the edit before the first part still missing takes the focus; a
// complete new header opens the item entry once; a stored order never opens it by itself.
TEST_F(CabecalhoPedido, FirstMissingPartTakesTheFocusAndACompleteNewHeaderOpensTheItemsOnce) {
  using D = TF_DigitacaoPedidoDetalhe;
  // Pairs each flag with the edit that receives the focus, in the order in which the parts are
  // asked for. The test rests on this order, so a new part has to be inserted at its place.
  const std::pair<bool D::*, const char*> ordem[] = {
      {&D::Cliente_OK, "DBEdit4"},           {&D::Secao_OK, "DBEdit9"},
      {&D::Categoria_OK, "DBEdit3"},         {&D::TabelaPreco_OK, "DBEdit5"},
      {&D::CondicaoPagamento_OK, "DBEdit6"}, {&D::EspeciePagamento_OK, "DBEdit11"},
      {&D::NotaDevolucao_Ok, "DBNotaDevolucao"}, {&D::DataEntrega_OK, "TolvakDBDateTimeEdit1"},
      {&D::QuantidadePrevista_OK, "edtQuantidadePrevista"}};
  // Sets all flags at once. The representative's flag is handled apart, as it has no edit in the
  // list above.
  auto todas = [&](D& d, bool v) {
    d.Agente_OK = v;
    for (const auto& [flag, edit] : ordem) d.*flag = v;
  };
  Lista();
  NovoPedido([&](D& d) {
    int itens = 0;
    d.B_Adiciona->OnClick = [&](ui::Component*) { ++itens; };
    for (size_t i = 0; i < std::size(ordem); ++i) {
      // Starts complete, then takes away part i and all that come after it. At i = 2 the client
      // and the section hold, and the category's edit must get the focus although the table and
      // the rest are missing too.
      todas(d, true);
      // Every part from this one on is missing: the first of them decides.
      for (size_t k = i; k < std::size(ordem); ++k) d.*ordem[k].first = false;
      // Emptied so that the value left by the previous round cannot pass for this one's result.
      d.focoCabecalho_.clear();
      d.FocaPrimeiraParteFaltante();
      EXPECT_EQ(d.focoCabecalho_, ordem[i].second) << i;
      // Called on each incomplete header as well; the counter checked after the loop has to be 0.
      d.AplicaRegraCabecalhoCompleto();
    }
    EXPECT_EQ(itens, 0) << "an incomplete header opens nothing";
    todas(d, true);
    // All parts with an edit are settled and only the representative is missing, which is enough
    // to hold the item entry back.
    d.Agente_OK = false;
    d.AplicaRegraCabecalhoCompleto();
    EXPECT_EQ(itens, 0) << "nor one without its representative";
    todas(d, true);
    d.AplicaRegraCabecalhoCompleto();
    // The second call on the same complete header must not press the button again.
    d.AplicaRegraCabecalhoCompleto();
    EXPECT_EQ(itens, 1) << "once per new order";
  });
  Pedido(5001);
  Localiza(5001);
  Detalhe();
  f->MainTable.Edit();
  int itens = 0;
  d_->B_Adiciona->OnClick = [&](ui::Component*) { ++itens; };
  // The same flags on a stored order: complete, yet nothing opens.
  todas(*d_, true);
  d_->AplicaRegraCabecalhoCompleto();
  EXPECT_EQ(itens, 0) << "a stored order";
  f->MainTable.Cancel();
}

// The representative typed under each typing filter: by the user's regions ("R", with and without
// the right to see every region, with and without the order's region) or by the user's sales teams
// ("E", team code empty, "0" or another team); clearing him; a team of someone else.
TEST_F(CabecalhoPedido, RepresentativeByRegionOrSalesTeamAndTheTeamCode) {
  // Teams with the codes 10, 20 and 30. The links below make 10 the only team that the user and
  // the representative have in common.
  for (int equipe : {1, 2, 3})
    Sql("INSERT INTO TALVO_VEN.EQUIPE_VENDA (ID_EQUIPE_VENDA, CODIGO_EQUIPE_VENDA, DESCRICAO) VALUES (" +
        std::to_string(equipe) + ", " + std::to_string(equipe * 10) + ", 'EQUIPE " + std::to_string(equipe) + "')");
  // The user belongs to teams 1 and 2, the representative to 1 and 3. Team 20 therefore fails for
  // the representative and team 30 for the user.
  for (int equipe : {1, 2})
    Bind("INSERT INTO TALVO_VEN.EQUIPE_VENDA_USUARIO (ID_EQUIPE_VENDA, USERNAME) VALUES (" + std::to_string(equipe) +
         ", :u)");
  Sql("INSERT INTO TALVO_VEN.EQUIPE_VENDA_USUARIO (ID_EQUIPE_VENDA, USERNAME) VALUES (3, 'GERENTE')");
  Sql("INSERT INTO TALVO_VEN.EQUIPE_VENDA_MEMBRO (ID_EQUIPE_VENDA, CODIGO_REPRESENTANTE) VALUES (1, 90)");
  Sql("INSERT INTO TALVO_VEN.EQUIPE_VENDA_MEMBRO (ID_EQUIPE_VENDA, CODIGO_REPRESENTANTE) VALUES (3, 90)");
  Sql("INSERT INTO TALVO_FIN.REGIAO_VENDA (SEQUENCIAL_REGIAO_VENDA, NOME) VALUES (2, 'SUL')");
  Sql("INSERT INTO TALVO_FIN.REGIAO_REPRESENTANTE (SEQUENCIAL_REGIAO_REPRESENTANT, SEQUENCIAL_REGIAO_VENDA, "
      "CODIGO_REPRESENTANTE) VALUES (1, 1, 90)");
  // Region 1 is the representative's, but at first only another user may see it; the fourth row
  // adds the signed-in user.
  Sql("INSERT INTO TALVO_FIN.REGIAO_USUARIO (SEQUENCIAL_REGIAO_VENDA, USUARIO) VALUES (1, 'GERENTE')");
  Lista();
  // The texts differ slightly with the rule that failed: no common region at all, the order's
  // region with a user of limited view, and the same with a user who sees everything.
  const std::string semRegiao =
      "Este representante não está relacionado com pelo menos uma região de venda ou \rnão há permissões nas regiões "
      "de venda para o usuário ! ";
  const std::string regiaoUsuario =
      "Este representante não está relacionado com pelo a região de venda ou \rnão há permissões nas região de venda "
      "para o usuário ! ";
  const std::string regiaoTodas =
      "Este representante não está relacionado com a região de venda ou \rnão há permissões na região de venda para o "
      "usuário ! ";
  const std::string equipeErrada =
      "Este representante não existe ou não está relacionado\rcom a Equipe de Venda informada !";
  // The region rows set the order's region, the team rows its team code. A code of 0 restricts
  // nothing and stays as it is, while an empty code is filled with the common team.
  struct Caso {
    const char* nome;
    const char* filtro;
    int todasRegioes;       // VISUALIZAR_PEDIDOS
    std::vector<std::string> ajuste;
    db::Value regiao;       // the order's region
    db::Value equipe;       // the order's team code
    std::string mensagem;   // "" when accepted
    std::string equipeDepois;
  } casos[] = {
      {"R, own regions only, none of his is the user's", "R", 0, {}, db::Value(), db::Value(), semRegiao, "-"},
      {"R, own regions only, and the order's region is not his", "R", 0, {}, db::Value(2), db::Value(), regiaoUsuario,
       "-"},
      {"R, every region, the order's region is not his", "R", 1, {}, db::Value(2), db::Value(), regiaoTodas, "-"},
      {"R, the user sees his region", "R", 0,
       {"INSERT INTO TALVO_FIN.REGIAO_USUARIO (SEQUENCIAL_REGIAO_VENDA, USUARIO) VALUES (1, '" + usuario_ + "')"},
       db::Value(1), db::Value(), "", "-"},
      {"E, no team yet: his only team of the user comes", "E", 1, {}, db::Value(), db::Value(), "", "10"},
      {"E, team code 0 restricts nothing", "E", 1, {}, db::Value(), db::Value("0"), "", "0"},
      {"E, a team of the user he is not in", "E", 1, {}, db::Value(), db::Value("20"), equipeErrada, "20"},
      {"E, a team of another user he is in", "E", 1, {}, db::Value(), db::Value("30"), equipeErrada, "30"},
  };
  for (const Caso& c : casos) {
    for (const std::string& s : c.ajuste) Sql(s);
    session_->ExecuteWith("UPDATE TALVO_VEN.PARAMETROS SET FILTRO_DIGITACAO_PEDIDO = :f", {{"f", db::Value(c.filtro)}});
    // Decides between the two region rules: with 0 the user's own regions are required as well,
    // with 1 only the representative's link to the order's region counts.
    Bind("UPDATE TALVO_RH.FUNCIONARIO SET VISUALIZAR_PEDIDOS = " + std::to_string(c.todasRegioes) +
         " WHERE USERNAME = :u");
    f->ReabreParametros();
    NovoPedido([&](TF_DigitacaoPedidoDetalhe& d) {
      // Written into the new order before the representative is typed, as he is checked against
      // both.
      d.MainTable->FieldByName("SEQUENCIAL_REGIAO_VENDA").SetValue(c.regiao);
      d.MainTable->FieldByName("CODIGO_EQUIPE_VENDA").SetValue(c.equipe);
      if (!c.mensagem.empty()) messages->ExpectDlg(c.mensagem, ui::mtWarning, ui::mbOK);
      Digita(d, d.DBEdit1, "90");
      messages->VerifyDone();
      // The flag has to follow the outcome, since later parts of the header wait for it.
      EXPECT_EQ(d.Agente_OK, c.mensagem.empty()) << c.nome;
      EXPECT_EQ(Valor(d, "CODIGO_EQUIPE_VENDA"), c.equipeDepois) << c.nome;
      // Leaves the action for refused rows. The part below needs a representative who was taken
      // over.
      if (!c.mensagem.empty()) return;
      EXPECT_EQ(d.MainTable->FieldByName("NOME_FANTASIA_REPRESENTANTE").AsString(), "UM") << c.nome;
      // Cleared: his code, name and sale form go, and the part is missing again.
      Digita(d, d.DBEdit1, "");
      // An empty text is a valid entry and not an error: code and name go without a message, and
      // the part counts as missing again.
      EXPECT_TRUE(d.MainTable->FieldByName("CODIGO_REPRESENTANTE").IsNull()) << c.nome;
      EXPECT_TRUE(d.MainTable->FieldByName("NOME_FANTASIA_REPRESENTANTE").IsNull()) << c.nome;
      EXPECT_FALSE(d.Agente_OK) << c.nome;
    });
  }
  // A team the user does not belong to: its description goes, without a message.
  NovoPedido([&](TF_DigitacaoPedidoDetalhe& d) {
    // A team of the user is accepted and described.
    Digita(d, d.dbEquipeVenda, "10");
    EXPECT_EQ(d.MainTable->FieldByName("DESCRICAO_EQUIPE_VENDA").AsString(), "EQUIPE 1");
    // Team 30 belongs to another user. Its typing raises no message, but neither the description
    // nor the key of the earlier team may remain.
    Digita(d, d.dbEquipeVenda, "30");
    EXPECT_TRUE(d.MainTable->FieldByName("DESCRICAO_EQUIPE_VENDA").IsNull());
    EXPECT_TRUE(d.MainTable->FieldByName("ID_EQUIPE_VENDA").IsNull());
  });
}

// A client picked in the lookup whose single representative in its region is another one takes
// him in place of the typed one; with two there, the typed one stays.
TEST_F(CabecalhoPedido, AClientsOnlyRepresentativeInItsRegionReplacesTheTypedOne) {
  // A second representative, 91, is linked to client 2 beside the one that is typed.
  Sql("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, CODIGO_ENTIDADE, CEP, ATIVA) "
      "VALUES (91, 'Vendedor Dois', 91, '79002000', 1)");
  Sql("INSERT INTO TALVO_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, ID_ENTIDADE, NOME_FANTASIA) VALUES (91, 91, 'DOIS')");
  Sql("INSERT INTO TALVO_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, CODIGO_REPRESENTANTE) VALUES (2, 91)");
  // Region 1 belongs to 91 alone in the first round, which makes him the only candidate for the
  // client.
  Sql("INSERT INTO TALVO_FIN.REGIAO_REPRESENTANTE (SEQUENCIAL_REGIAO_REPRESENTANT, SEQUENCIAL_REGIAO_VENDA, "
      "CODIGO_REPRESENTANTE) VALUES (1, 1, 91)");
  Bind("INSERT INTO TALVO_FIN.REGIAO_USUARIO (SEQUENCIAL_REGIAO_VENDA, USUARIO) VALUES (1, :u)");
  Lista();
  // The second round adds representative 90 to the same region. With two candidates there is no
  // reason to replace the one the user typed.
  for (const auto& [nome, ajuste, esperado] :
       {std::tuple<const char*, const char*, const char*>{"one representative in the region", "", "91"},
        {"two there", "INSERT INTO TALVO_FIN.REGIAO_REPRESENTANTE (SEQUENCIAL_REGIAO_REPRESENTANT, "
                      "SEQUENCIAL_REGIAO_VENDA, CODIGO_REPRESENTANTE) VALUES (2, 1, 90)",
         "90"}}) {
    if (*ajuste) Sql(ajuste);
    // Plays the choice in the lookup: it moves to the row with code 2 and confirms. A failed
    // search is reported with the name of the round.
    dialogs->On("TF_PesquisaGlobal5", [&](ui::Form& form) {
      auto& q = dynamic_cast<TF_PesquisaGlobal5&>(form).Query;
      EXPECT_TRUE(q.Locate("Código", db::Value(2))) << nome;
      return ui::mrOk;
    });
    NovoPedido([&](TF_DigitacaoPedidoDetalhe& d) {
      Digita(d, d.DBEdit1, "90");
      // The client is picked with the button. The replacement is tied to this way; typing a code
      // is covered by the other tests.
      d.B_Cliente->Click();
      EXPECT_EQ(Valor(d, "CODIGO_ENTIDADE_REPRESENTANTE"), esperado) << nome;
      EXPECT_EQ(Valor(d, "CODIGO_CLIENTE"), "2") << nome;
      // Both parts must be settled even though the representative changed underneath.
      EXPECT_TRUE(d.Agente_OK && d.Cliente_OK) << nome;
    });
  }
}

// Part of the exits' messages: a condition the price table does not list, a kind the client does
// not have, the kind lookups with nothing to offer; and the description of a table in Paraguay
// with its price index, which the items then read.
TEST_F(CabecalhoPedido, TableOfACompanyInParaguayKindAndConditionMessages) {
  // First the price index that goes with a table in Paraguay, then the messages for a condition or
  // a kind that does not fit.
  Sql("INSERT INTO TALVO_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (7, 'DOLAR')");
  Sql("INSERT INTO TALVO_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, DESCRICAO, TIPO_PRECO) "
      "VALUES (2, 2, 'LISTA', 'CA')");
  Sql("INSERT INTO TALVO_VEN.TABELA_PRECO_REPRESENTANTE (ID_TABELA_PRECO_REPRESENTANTE, SEQUENCIAL_TABELA_PRECO, "
      "CODIGO_REPRESENTANTE) VALUES (2, 2, 90)");
  Sql("UPDATE TALVO_VEN.TABELA_PRECO SET CODIGO_EMPRESA = 1");
  Lista();
  // The index is remembered by the detail under three results: its code, "0" for a table without
  // one, and untouched for another country.
  struct Indice {
    const char* nome;
    int pais;
    db::Value indice;
    std::string descricao, lembrado;
  } indices[] = {
      {"Paraguay, a table with its index", 5860, db::Value(7), "PADRAO - DOLAR", "7"},
      {"Paraguay, a table without index", 5860, db::Value(), "PADRAO", "0"},
      {"another country reads no index", 1058, db::Value(7), "PADRAO", "?"},
  };
  for (const Indice& c : indices) {
    // The country is changed in the configuration before the order is opened, so the new detail
    // reads it.
    session_->ExecuteWith("UPDATE TALVO.CONFIG_TALVO SET CODIGO_PAIS_EMPRESA = :p", {{"p", db::Value(c.pais)}});
    session_->ExecuteWith("UPDATE TALVO_VEN.TABELA_PRECO SET CODIGO_INDICE = :i WHERE SEQUENCIAL_TABELA_PRECO = 1",
                          {{"i", c.indice}});
    NovoPedido([&](TF_DigitacaoPedidoDetalhe& d) {
      Digita(d, d.DBEdit1, "90");
      Digita(d, d.DBEdit4, "1");
      // A value that cannot come from the table. If it is still there after the exit, the index
      // was not read.
      d.vIndiceDolar = "?";
      d.MainTable->FieldByName("NUMERO_TABELA").SetAsInteger(1);
      // Called directly, because leaving the field without a typed change would not run the
      // checks.
      d.DBEdit5Exit(d.DBEdit5);
      EXPECT_EQ(d.MainTable->FieldByName("DESCRICAO_TABELA_PRECO").AsString(), c.descricao) << c.nome;
      EXPECT_EQ(d.vIndiceDolar, c.lembrado) << c.nome;
      // The items open with the index of a company in Paraguay only.
      d.ReabreItens();
      // The items get the index as a parameter only for a company in Paraguay. For another country
      // it stays empty, so the "?" does not reach the query.
      const db::Value param = d.Q_Item_Pedido.ParamByName("V_INDICE_DOLAR").Value();
      EXPECT_EQ(param.IsNull() ? "null" : db::FormatFloat("0", param.AsFloat()),
                c.pais == 5860 ? c.lembrado : std::string("null"))
          << c.nome;
    });
  }
  // Back to the ordinary country, since the rest of the test is about conditions and kinds.
  Sql("UPDATE TALVO.CONFIG_TALVO SET CODIGO_PAIS_EMPRESA = 1058");

  Sql("INSERT INTO TALVO_FIN.ESPECIE_COBRANCA_CLIENTE (CODIGO_CLIENTE, ID_ESPECIE_COBRANCA, PADRAO) VALUES (1, 1, 1)");
  // Links the client to kind 3 too, so it has two kinds and kind 2, used below, is not among them.
  Sql("INSERT INTO TALVO_FIN.ESPECIE_COBRANCA_CLIENTE (CODIGO_CLIENTE, ID_ESPECIE_COBRANCA, PADRAO) VALUES (1, 3, 0)");
  Sql("INSERT INTO TALVO_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (3, 'CHEQUE', 'CH')");
  NovoPedido([&](TF_DigitacaoPedidoDetalhe& d) {
    // The button does nothing here; a header that becomes complete would otherwise open the item
    // screen.
    d.B_Adiciona->OnClick = [](ui::Component*) {};
    Digita(d, d.DBEdit1, "90");
    Digita(d, d.DBEdit4, "1");
    d.especie_pagamento_cliente = 1;  // the client's own kinds decide
    // A kind allowed with the condition that is not the client's.
    messages->ExpectDlg("Essa Espécie Cobrança não é autorizada para este Cliente!", ui::mtWarning, ui::mbOK);
    // Kind 2 is allowed with the condition and belongs to the representative. It is refused only
    // because the client has its own list.
    Digita(d, d.DBEdit11, "2");
    messages->VerifyDone();
    // A condition that a table of type "CA" does not list.
    Digita(d, d.DBEdit5, "2");
    messages->ExpectDlg("Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !",
                        ui::mtWarning, ui::mbOK);
    // Table 2 is of type "CA", which needs its conditions listed, and lists none. Condition 30 was
    // fine with table 1.
    Digita(d, d.DBEdit6, "30");
    messages->VerifyDone();
    // The kind lookup with nothing to offer for the condition: the client's, then the representative's.
    d.MainTable->FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").SetAsInteger(99);
    // The wording depends on whose kinds were searched; the flag is set for each round.
    for (int cliente : {1, 0}) {
      d.especie_pagamento_cliente = cliente;
      messages->ExpectDlg(cliente ? "As Espécies de Cobrança permitidas neste Cliente não estão cadastradas na "
                                    "Condição, verifique!"
                                  : "As Espécies de Cobrança permitidas neste Representante não estão cadastradas na "
                                    "Condição, verifique!",
                          ui::mtWarning, ui::mbOK);
      // The refusal comes before the lookup opens, so the user does not face an empty list. The
      // count further down confirms it.
      EXPECT_THROW(d.B_EspeciePagamentoClick(d.B_EspeciePagamento), ui::EAbort);
      messages->VerifyDone();
    }
    EXPECT_EQ(dialogs->Count("TF_PesquisaGlobal5"), 0) << "no lookup opens";
  });
}

// The payment kind a new order gets: the client's allowed kinds (its default first), else the
// kind of its latest invoiced order of the category and company, else the company's.
TEST_F(CabecalhoPedido, DefaultKindPrecedence) {
  // The function is called directly with the same arguments after each change. The tables fill up
  // from case to case, and each new source must overrule the one before.
  Sql("INSERT INTO TALVO_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (3, 'CHEQUE', 'CH')");
  Sql("UPDATE TALVO_VEN.PARAMETROS SET ID_ESPECIE_COBRANCA_PADRAO = 2");
  Lista();
  Pedido(5001);
  Localiza(5001);
  Detalhe();
  // Of the four orders in the second row, 7001 wins: 7002 is older, 7003 is not invoiced and 7004
  // has another category. In the last row kind 3 is the default but retired, so kind 2 follows.
  struct Caso {
    const char* nome;
    std::vector<std::string> ajuste;
    double esperado;
  } casos[] = {
      {"nothing of the client: the company's", {}, 2},
      {"invoiced orders: the latest of the category and company",
       {"INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, SITUACAO, "
        "SEQUENCIAL_CATEGORIA_PEDIDO, ID_ESPECIE_COBRANCA, DATA_CRIACAO) VALUES (7001, 1, 1, 'F', 1, 3, SYSDATE - 5)",
        "INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, SITUACAO, "
        "SEQUENCIAL_CATEGORIA_PEDIDO, ID_ESPECIE_COBRANCA, DATA_CRIACAO) VALUES (7002, 1, 1, 'F', 1, 1, SYSDATE - 9)",
        "INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, SITUACAO, "
        "SEQUENCIAL_CATEGORIA_PEDIDO, ID_ESPECIE_COBRANCA, DATA_CRIACAO) VALUES (7003, 1, 1, 'E', 1, 2, SYSDATE)",
        "INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, SITUACAO, "
        "SEQUENCIAL_CATEGORIA_PEDIDO, ID_ESPECIE_COBRANCA, DATA_CRIACAO) VALUES (7004, 1, 1, 'F', 2, 2, SYSDATE)"},
       3},
      {"the client's kinds, none default: the first",
       {"INSERT INTO TALVO_FIN.ESPECIE_COBRANCA_CLIENTE (CODIGO_CLIENTE, ID_ESPECIE_COBRANCA, PADRAO) VALUES (1, 2, 0)",
        "INSERT INTO TALVO_FIN.ESPECIE_COBRANCA_CLIENTE (CODIGO_CLIENTE, ID_ESPECIE_COBRANCA, PADRAO) VALUES (1, 3, 0)"},
       2},
      {"its default before the others", {"UPDATE TALVO_FIN.ESPECIE_COBRANCA_CLIENTE SET PADRAO = 1 WHERE ID_ESPECIE_COBRANCA = 3"},
       3},
      {"a retired kind is not allowed with the condition",
       {"UPDATE TALVO_FIN.ESPECIE_COBRANCA SET DATA_BAIXA = SYSDATE WHERE ID_ESPECIE_COBRANCA = 3"}, 2},
  };
  for (const Caso& c : casos) {
    for (const std::string& s : c.ajuste) Sql(s);
    // Reads the tables afresh at each call, which is why the cases need no other step in between.
    EXPECT_EQ(d_->buscaEspecieCobrancaPadrao(1, 1, 1, 1), c.esperado) << c.nome;
  }
  Sql("UPDATE TALVO_VEN.PARAMETROS SET ID_ESPECIE_COBRANCA_PADRAO = NULL");
  // The company's default is kept with the settings, so its removal shows only after they are read
  // again.
  f->ReabreParametros();
  EXPECT_EQ(d_->buscaEspecieCobrancaPadrao(1, 1, 2, 1), 0) << "a client with nothing, a company without a default";
}

// The freight modality a new order gets: the client's own or the company's default, the lower code
// on a tie, modalities 3 and 4 only from NF-e layout 4; the client's charge flag comes with its own.
TEST_F(CabecalhoPedido, FreightModalityOfANewOrder) {
  // The client's modality and the company's default compete, and the layout of the NF-e limits the
  // choice. Each row is one combination on a new order.
  for (int m : {0, 1, 2, 3, 4, 9})
    Sql("INSERT INTO TALVO_FIS.MODALIDADE_FRETE_NFE (CODIGO_MODALIDADE_FRETE, DESCRICAO) VALUES (" + std::to_string(m) +
        ", 'M" + std::to_string(m) + "')");
  Lista();
  // With 1 for the client and 0 for the company, 0 wins and the client's charge is not taken,
  // giving "0/0". Modality 4 wins as the client's own but gives "4/0": its charge flag is 1, yet a
  // charge goes only with modalities 0 and 3.
  struct Caso {
    db::Value cliente;
    int cobra, padrao;
    const char* versao;
    std::string esperado;  // modality/charge
  } casos[] = {
      {db::Value(), 0, 2, "4.00", "2/0"},    {db::Value(1), 1, 0, "4.00", "0/0"}, {db::Value(0), 1, 2, "4.00", "0/1"},
      {db::Value(3), 1, 9, "3.10", "9/0"},   {db::Value(3), 1, 9, "4.00", "3/1"}, {db::Value(4), 1, 9, "4.00", "4/0"},
  };
  for (const Caso& c : casos) {
    session_->ExecuteWith("UPDATE TALVO_FIN.CLIENTE SET CODIGO_MODALIDADE_FRETE = :m, COBRAR_FRETE_VENDA = :c "
                          "WHERE CODIGO_CLIENTE = 1",
                          {{"m", c.cliente}, {"c", db::Value(c.cobra)}});
    // Under 3.10 the client's modality 3 is not available, and the company's 9 takes its place;
    // under 4.00 the same client gets 3 together with its charge.
    session_->ExecuteWith("UPDATE TALVO_VEN.PARAMETROS SET FRETE_PADRAO = :p, VERSAO_XML_NFE = :v",
                          {{"p", db::Value(c.padrao)}, {"v", db::Value(c.versao)}});
    NovoPedido([&](TF_DigitacaoPedidoDetalhe& d) {
      Digita(d, d.DBEdit1, "90");
      Digita(d, d.DBEdit4, "1");
      // An empty charge flag reads as 0 here; the comparison looks at the charge and not at
      // whether the field was filled.
      EXPECT_EQ(Valor(d, "CODIGO_MODALIDADE_FRETE") + "/" +
                    std::to_string(d.MainTable->FieldByName("COBRAR_FRETE_VENDA").AsInteger()),
                c.esperado)
          << c.cliente.AsString() << " " << c.padrao << " " << c.versao;
    });
  }
}

// A foreign client on a new order shows the export tab only for an export category; a stored
// order of a foreign client shows it under any category that exists.
TEST_F(CabecalhoPedido, ExportTabOfAForeignClientNewOrStored) {
  // The same foreign client is looked at on a new and on a stored order, where different rules
  // show the export tab.
  Sql("UPDATE TALVO_FIN.CLIENTE SET UF = 'EX' WHERE CODIGO_CLIENTE = 1");
  Sql("INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA, SUB_OPERACAO) "
      "VALUES (2, 'EXPORTACAO', 1, 'EXP')");
  // Allows the representative to use category 2, otherwise typing it would be refused.
  Sql("INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO_REPRESENTANTE (ID_CATEGORIA_PEDIDO_REPRESENT, CODIGO_REPRESENTANTE, "
      "SEQUENCIAL_CATEGORIA_PEDIDO) VALUES (2, 90, 2)");
  Lista();
  NovoPedido([&](TF_DigitacaoPedidoDetalhe& d) {
    Digita(d, d.DBEdit1, "90");
    Digita(d, d.DBEdit4, "1");
    EXPECT_EQ(d.v_UF_Cliente, "EX");
    // On a new order an ordinary category hides the tab although the client's state is "EX".
    Digita(d, d.DBEdit3, "1");
    EXPECT_FALSE(d.Tab_Exp->TabVisible()) << "a new order: the category decides";
    Digita(d, d.DBEdit3, "2");
    EXPECT_TRUE(d.Tab_Exp->TabVisible());
  });
  Pedido(5001);
  Localiza(5001);
  Detalhe();
  // The showing is run by hand, since the detail was created without being opened; it reads the
  // client's state.
  d_->FormShow(d_);
  EXPECT_EQ(d_->vUf_Cliente, "EX");
  EXPECT_TRUE(d_->Tab_Exp->TabVisible()) << "a stored order of a foreign client, category 1";
  // The state is read by the order's client code, whatever code the client's entity carries.
  Sql("UPDATE TALVO_VEN.ENTIDADE SET CODIGO_ENTIDADE = 501 WHERE ID_ENTIDADE = 1");
  // The order is read again after the entity got another code. A state looked up by the entity's
  // code would now find no client and hide the tab.
  Localiza(5001);
  Detalhe();
  d_->FormShow(d_);
  EXPECT_TRUE(d_->Tab_Exp->TabVisible()) << "client 1 typed by its entity code 501";
}

// The category's flags for the item entry, the cut of an item in shipment, the card payment's
// panel, a generated order's delivery date stored at once, and the header's rows and height.
TEST_F(DigitacaoPedidoDetalhe, CategoryFlagsCutsCardPanelDeliveryDateAndHeaderRows) {
  // Several small rules of the detail, checked one after another on the same form: flags of the
  // category, cuts, the card panel, the layout of the header and the delivery date of a generated
  // order.
  Pedido(5000);
  Pedido(5001);
  Item(1, 5001, 2, 10);
  Item(2, 5001, 3, 10);
  // Puts item 2 in shipment, which keeps it from being cut.
  Sql("INSERT INTO TALVO_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO) "
      "VALUES (1, 2, 5001)");
  // Both flags are on for category 1; the first one additionally depends on the calculation
  // method.
  Sql("UPDATE TALVO_VEN.CATEGORIA_PEDIDO SET INFORMAR_QTDE_AUX_MOV_ESTOQUE = 1, UTILIZA_COTA_ESTOQUE = 1");
  Lista();
  Localiza(5001);
  Detalhe();
  d_->ReabreItens();

  // Category flags: the auxiliary quantity under "METODO_M" only; an unknown category has none.
  struct Flag {
    const char* metodo;
    double categoria;
    int auxiliar;
    bool cota;
  } flags[] = {{"METODO_M", 1, 1, true}, {"METODO_A", 1, 0, true}, {"METODO_M", 99, 0, false}};
  for (const Flag& c : flags) {
    // Set on the list, where the detail looks the method up.
    f->vCalculoFaturamento = c.metodo;
    // Category 99 does not exist and must reset both flags, which the rows before it had on.
    d_->ativaConsultaSEFAZ(c.categoria);
    EXPECT_EQ(d_->vExigeInfQtdeAuxiliar, c.auxiliar) << c.metodo << c.categoria;
    EXPECT_EQ(d_->vValidarCotaEstoqueComercial, c.cota) << c.metodo << c.categoria;
  }

  // Cuts: an item in shipment is refused with its product; a free one opens the cut screen,
  // after which the items are read again.
  EXPECT_TRUE(d_->PermiteCortarItem(1));
  messages->ExpectDlg("ATENÇÃO: O produto 100 - PICANHA encontra-se em expedição! Não será possível realizar o "
                      "corte de produtos.",
                      ui::mtInformation, ui::mbOK);
  // The message names the product of the item in shipment; item 1 passed without one.
  EXPECT_FALSE(d_->PermiteCortarItem(2));
  messages->VerifyDone();
  // The button of an item in shipment is off (its row turns it off); were it on, the cut is refused.
  ASSERT_TRUE(d_->Q_Item_Pedido.Locate("SEQUENCIAL_ITEM_PEDIDO", db::Value(2)));
  // Moving to the item is enough to switch its button off.
  EXPECT_FALSE(d_->btnCortarProdutoPedido->Enabled());
  // Forced on to reach the second barrier behind the button, for an item that goes into shipment
  // while the screen is open.
  d_->btnCortarProdutoPedido->SetEnabled(true);
  messages->ExpectDlg("ATENÇÃO: O produto 100 - PICANHA encontra-se em expedição! Não será possível realizar o "
                      "corte de produtos.",
                      ui::mtInformation, ui::mbOK);
  EXPECT_THROW(d_->btnCortarProdutoPedidoClick(d_->btnCortarProdutoPedido), ui::EAbort);
  messages->VerifyDone();
  ASSERT_TRUE(d_->Q_Item_Pedido.Locate("SEQUENCIAL_ITEM_PEDIDO", db::Value(1)));
  d_->btnCortarProdutoPedido->SetEnabled(true);
  // Inserted behind the screen's back after the items were read. The count of 3 after the cut can
  // only come from a new reading.
  Item(3, 5001, 1, 10);
  int cortes = 0;
  dialogs->On("TF_DigitacaoPedidoCorteProduto", [&](ui::Form&) {
    ++cortes;
    return ui::mrCancel;
  });
  d_->btnCortarProdutoPedido->Click();
  messages->VerifyDone();
  EXPECT_EQ(cortes, 1) << "the cut dialog";
  EXPECT_EQ(d_->Q_Item_Pedido.RecordCount(), 3) << "the items read again";

  // A card kind shows its panel; a new card order waits for its link.
  f->MainTable.Edit();
  // Kind 2 is the card payment in these data; kind 1 below is not.
  f->MainTable.FieldByName("ID_ESPECIE_COBRANCA").SetAsInteger(2);
  d_->DBEdit11Exit(d_->DBEdit11);
  EXPECT_TRUE(d_->pnlSituacaoPagamento->Visible());
  EXPECT_EQ(f->MainTable.FieldByName("DESCRICAO_CARTAO_SITUACAO").AsString(), "Aguardando geração do link.");
  // Its button opens the order's payment history.
  double historicoDe = 0;
  dialogs->On("TF_HistoricoTransacaoPagamento", [&](ui::Form& form) {
    historicoDe = static_cast<TF_HistoricoTransacaoPagamento&>(form).VSequencialPedido;
    return ui::mrCancel;
  });
  d_->btnSituacaoPagamento->Click();
  EXPECT_EQ(historicoDe, f->MainTable.FieldByName("SEQUENCIAL_PEDIDO").AsFloat());
  messages->VerifyDone();
  f->MainTable.FieldByName("ID_ESPECIE_COBRANCA").SetAsInteger(1);
  // Going back to a kind without card must take the panel away again.
  d_->DBEdit11Exit(d_->DBEdit11);
  EXPECT_FALSE(d_->pnlSituacaoPagamento->Visible());
  f->MainTable.Cancel();

  // The header's rows by the panels that show: "rep/category/date/height".
  struct Linhas {
    // The panels for sales team and section each push the rows below them down by 26: the
    // representative from 28 to 54, the category from 80 to 132. The reserved number adds 26 to
    // the height only, 264 to 290, as it moves none of the rows read here.
    bool equipe, secao, sefaz, reservado;
    std::string esperado;
  } linhas[] = {{false, false, false, false, "28/80/184/212"},
                {true, true, false, false, "54/132/236/264"},
                {true, true, false, true, "54/132/236/290"},
                // the taxpayer box under the situation group (168 + 11 without the request button) + 2: 181 + 60 + 4
                {false, false, true, false, "28/80/184/245"},
                // back to the first rows: laid out again, not kept from the last call
                {false, false, false, false, "28/80/184/212"}};
  for (const Linhas& l : linhas) {
    // All five panels are set in each round, also the unchanged ones, so the layout depends on
    // this row alone.
    d_->Panel_EquipeVenda->SetVisible(l.equipe);
    d_->Panel_Secao->SetVisible(l.secao);
    d_->gbConsultaSefaz->SetVisible(l.sefaz);
    d_->pnlNumeroReservado->SetVisible(l.reservado);
    d_->pnlSituacaoPagamento->SetVisible(false);
    d_->AjustaPaineisCabecalho();
    // Positions are taken from the edits and the height from the panel around them.
    EXPECT_EQ(std::to_string(d_->DBEdit1->Top()) + "/" + std::to_string(d_->DBEdit3->Top()) + "/" +
                  std::to_string(d_->TolvakDBDateTimeEdit1->Top()) + "/" + std::to_string(d_->Panel_Cabecalho->Height()),
              l.esperado);
    EXPECT_EQ(d_->Find<ui::Label>("lbDBEdit3")->Top(), d_->DBEdit3->Top() + 3) << "the label moves with its edit";
  }

  // The client's situation group: 168 high, plus its due-date panel (35 with
  // the credit request button, 35 less the button's 24 without it), plus the
  // card payment's 24 while it shows; the taxpayer box right under it.
  struct Grupo {
    // The sums are 168 + 11 = 179, 168 + 35 = 203, 168 + 11 + 24 = 203 and 168 + 35 + 24 = 227.
    // The two rows with 203 reach it by different panels, so the positions below are checked as
    // well.
    bool botao, cartao;
    int altura;
  } grupos[] = {{false, false, 179}, {true, false, 203}, {false, true, 203}, {true, true, 227}};
  for (const Grupo& g : grupos) {
    SCOPED_TRACE(std::to_string(g.botao) + "/" + std::to_string(g.cartao));
    d_->B_SolicitaCredito->SetVisible(g.botao);
    d_->pnlSituacaoPagamento->SetVisible(g.cartao);
    // Computes the group from the visible parts and moves the taxpayer box under it, two units
    // below.
    d_->ajustarPainelSituacaoCliente();
    EXPECT_EQ(d_->gbSituacaoCliente->Height(), g.altura);
    EXPECT_EQ(d_->gbConsultaSefaz->Top(), d_->gbSituacaoCliente->Top() + g.altura + 2);
    // The card panel must be a child of the group, or its position would be counted from another
    // origin.
    EXPECT_EQ(d_->pnlSituacaoPagamento->parentWidget(), d_->gbSituacaoCliente);
    EXPECT_EQ(d_->pnlVencimentos->Height(), g.botao ? 35 : 11);
    if (g.cartao) {
      EXPECT_EQ(d_->pnlSituacaoPagamento->Top(), d_->pnlVencimentos->Top() + d_->pnlVencimentos->Height())
          << "the card panel under the due-date panel";
    }
  }
  // The form went through many forced states; the date rule starts with new ones.
  ui::Free(d_);
  d_ = nullptr;

  // A generated order whose close button is off stores a new delivery date at once.
  Sql("UPDATE TALVO_VEN.PEDIDO SET SEQUENCIAL_PEDIDO_ORIGEM = 5000 WHERE SEQUENCIAL_PEDIDO = 5001");
  // An ordinary order is tried first and a generated one second. Both get the same date in the
  // same way, and only the generated one may store it.
  for (bool gerado : {false, true}) {
    Localiza(gerado ? 5001 : 5000);
    Detalhe();
    // Part of the rule: the date is stored at once only while the order can no longer be closed by
    // its button.
    d_->B_FecharPedido->SetEnabled(false);
    f->MainTable.Edit();
    f->MainTable.FieldByName("DATA_ENTREGA").SetAsFloat(hoje_ + 3);
    // The change of the value is the trigger; the test does not save.
    d_->TolvakDBDateTimeEdit1PropertiesChange(d_->TolvakDBDateTimeEdit1);
    const std::string sql = "SELECT COUNT(*) FROM TALVO_VEN.PEDIDO WHERE DATA_ENTREGA IS NOT NULL AND SEQUENCIAL_PEDIDO = " +
                            std::string(gerado ? "5001" : "5000");
    // Looks for any delivery date, because neither order had one before.
    EXPECT_EQ(Conta(sql), gerado ? 1 : 0) << gerado;
    // The immediate store must hand the record back for editing, so the user notices no
    // difference.
    EXPECT_EQ(f->MainTable.State(), db::DataSetState::Edit) << "back in edit mode: " << gerado;
    f->MainTable.Cancel();
    ui::Free(d_);
    d_ = nullptr;
  }
}

// The shipment tab of a category that issues a shipment invoice: its taxpayer panel for a client
// inactive at the tax authority; another category clears the client and a written observation.
TEST_F(DigitacaoPedidoDetalhe, ShipmentTabByCategoryAndTheInactiveClientsPanel) {
  // The remittance tab is switched by the category. Coming to such a category shows it; leaving
  // again has to clear what was entered for it.
  Pedido(5001);
  // The order already has client 2 for the remittance, so there is something to clear later.
  Sql("UPDATE TALVO_VEN.PEDIDO SET CODIGO_CLIENTE_REMESSA = 2");
  Sql("INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA, GERAR_NOTA_REMESSA) "
      "VALUES (2, 'CONTA E ORDEM', 1, 1)");
  Lista();
  Localiza(5001);
  Detalhe();
  f->MainTable.Edit();
  f->MainTable.FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").SetAsInteger(2);
  // Two rounds with the same tab: the panel appears only after a block of reason type 7 exists for
  // that client.
  for (bool inativo : {false, true}) {
    if (inativo)
      Sql("INSERT INTO TALVO_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, DATA, TIPO, CODIGO_CLIENTE, "
          "TIPO_MOTIVO) VALUES (1, SYSDATE, 'B', 2, 7)");
    // Reads the client's block at each call, so the row inserted in the second round is noticed
    // without opening the detail again.
    d_->ConfiguraAbasCategoria();
    EXPECT_TRUE(d_->tabRemessaContaOrdem->TabVisible());
    EXPECT_EQ(d_->tabRemessaContaOrdemPanelSituacaoSEFAZ->Visible(), inativo);
  }
  f->Q_Observacoes.Close();
  f->Q_Observacoes.ParamByName("SEQUENCIAL_PEDIDO").SetAsInteger(5001);
  f->Q_Observacoes.Open();
  // The observation belongs to another dataset than the header. It is edited here so that the
  // clearing can be seen in both.
  f->Q_Observacoes.Edit();
  f->Q_Observacoes.FieldByName("OBSERVACAO_NOTA_REMESSA").SetAsString("Entregar ao armazém do comprador");
  // Back to a category without a remittance invoice.
  f->MainTable.FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").SetAsInteger(1);
  d_->ConfiguraAbasCategoria();
  EXPECT_FALSE(d_->tabRemessaContaOrdem->TabVisible());
  EXPECT_FALSE(d_->tabRemessaContaOrdemPanelSituacaoSEFAZ->Visible());
  EXPECT_TRUE(f->MainTable.FieldByName("CODIGO_CLIENTE_REMESSA").IsNull());
  // Client and observation are both emptied; left behind, they would be printed or stored for an
  // invoice that is not issued.
  EXPECT_TRUE(f->Q_Observacoes.FieldByName("OBSERVACAO_NOTA_REMESSA").IsNull());
  f->Q_Observacoes.Cancel();
  f->MainTable.Cancel();
}

// Leaving the shipment client's field refreshes its taxpayer status through the order list that owns
// the detail: an inactive reply blocks the client and shows the panel; an active one clears the block's effect.
TEST_F(DigitacaoPedidoDetalhe, ShipmentClientExitAsksTheListForItsTaxpayerStatus) {
  // Here the detail's real question goes to the list, where the other test on this field replaced
  // it by a counter. Only the answer of the tax authority is played.
  Pedido(5001);
  Sql("INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA, GERAR_NOTA_REMESSA) "
      "VALUES (2, 'CONTA E ORDEM', 1, 1)");
  // Makes client 1 a company with a known number, which the recorded questions must repeat.
  Sql("UPDATE TALVO_FIN.CLIENTE SET TIPO_PESSOA = 'J', CGC = '12345678000195', UF = 'MS' WHERE CODIGO_CLIENTE = 1");
  Lista();
  Localiza(5001);
  Detalhe();
  std::vector<std::string> consultas;
  int resposta = 0;
  // Returns the present value of resposta, so the cases can change the answer without installing a
  // new function.
  f->ConsultaCNPJ = [&](const std::string& cnpj, const std::string& uf, double, std::string& xml) {
    consultas.push_back(cnpj + "/" + uf);
    xml = "<retConsCad/>";
    return resposta;
  };
  f->MainTable.Edit();
  f->MainTable.FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").SetAsInteger(2);
  f->MainTable.FieldByName("CODIGO_REPRESENTANTE").SetAsInteger(90);
  f->MainTable.FieldByName("CODIGO_CLIENTE_REMESSA").SetAsInteger(1);
  // Code 0 gives "H" without the panel and code 1 gives "B" with it, the same meaning as in the
  // test of the lookup codes.
  struct Caso {
    int resposta;
    const char* situacao;
    bool painel;
  } casos[] = {{0, "H", false}, {1, "B", true}};
  for (const Caso& c : casos) {
    resposta = c.resposta;
    // The code on the field is unchanged in the second round; the question is asked again all the
    // same.
    d_->DBEdit15Exit(d_->DBEdit15);
    EXPECT_EQ(f->MainTable.FieldByName("SITUACAO_SEFAZ_REMESSA").AsString(), c.situacao) << c.resposta;
    EXPECT_EQ(d_->tabRemessaContaOrdemPanelSituacaoSEFAZ->Visible(), c.painel) << c.resposta;
  }
  EXPECT_EQ(consultas, (std::vector<std::string>{"12345678000195/MS", "12345678000195/MS"}));
  // The first answer wrote no block, the second wrote one.
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.HISTORICO_BLOQUEIO_CLIENTE WHERE CODIGO_CLIENTE = 1 AND TIPO_MOTIVO = 7"), 1);
  f->MainTable.Cancel();
}

// The category a client brings under each FILTRO_CATEGORIA_PEDIDO by each rule: none linked, a
// single one, two with a default, two without; under 2 and 3 the set read first decides.
TEST_F(CabecalhoPedido, CategoryDefaultUnderEachFilterByEachRule) {
  // A second view of the category rules: four rules under four settings, each from empty tables,
  // where the earlier test let the links pile up.
  Sql("INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA, CONSULTA_SIT_CLIENTE_SEFAZ) "
      "VALUES (2, 'BONIFICACAO', 1, 0)");
  Lista();
  // Links a category to the representative or to the client, with or without the default mark.
  auto liga = [&](bool representante, int categoria, int padrao) {
    // Kept over all calls and starting above the keys in the base data, so the inserted rows do
    // not collide although the tables are emptied in between.
    static int id = 100;
    Sql(representante
            ? "INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO_REPRESENTANTE (ID_CATEGORIA_PEDIDO_REPRESENT, CODIGO_REPRESENTANTE, "
              "SEQUENCIAL_CATEGORIA_PEDIDO, \"DEFAULT\") VALUES (" +
                  std::to_string(++id) + ", 90, " + std::to_string(categoria) + ", " + std::to_string(padrao) + ")"
            : "INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO_CLIENTE (ID_CATEGORIA_PEDIDO_CLIENTE, CODIGO_CLIENTE, "
              "SEQUENCIAL_CATEGORIA_PEDIDO, \"DEFAULT\") VALUES (" +
                  std::to_string(++id) + ", 1, " + std::to_string(categoria) + ", " + std::to_string(padrao) + ")");
  };
  // One link is proposed even without the default mark. Two need a default, and without one the
  // choice is left open.
  struct Regra {
    const char* nome;
    std::vector<std::pair<int, int>> ligacoes;  // category, default
    std::string esperado;
  } regras[] = {{"none", {}, "-"},
                {"a single one", {{1, 0}}, "1"},
                {"two, one default", {{1, 0}, {2, 1}}, "2"},
                {"two, none default", {{1, 0}, {2, 0}}, "-"}};
  // Writes the setting, makes the list read it, and types representative and client into a new
  // order.
  auto confere = [&](int filtro, const std::string& nome, const std::string& esperado) {
    session_->ExecuteWith("UPDATE TALVO_VEN.PARAMETROS SET FILTRO_CATEGORIA_PEDIDO = :f", {{"f", db::Value(filtro)}});
    f->ReabreParametros();
    NovoPedido([&](TF_DigitacaoPedidoDetalhe& d) {
      Digita(d, d.DBEdit1, "90");
      Digita(d, d.DBEdit4, "1");
      EXPECT_EQ(Valor(d, "SEQUENCIAL_CATEGORIA_PEDIDO"), esperado) << filtro << ": " << nome;
      EXPECT_EQ(d.Categoria_OK, esperado != "-") << filtro << ": " << nome;
    });
  };
  for (int filtro : {0, 1, 2, 3}) {
    // The set the filter reads first: the representative's under 0 and 2, the client's under 1 and 3.
    const bool representante = filtro == 0 || filtro == 2;
    for (const Regra& r : regras) {
      // Both tables are emptied, so the set that the filter reads second is empty and cannot
      // influence the rule.
      Sql("DELETE FROM TALVO_VEN.CATEGORIA_PEDIDO_REPRESENTANTE");
      Sql("DELETE FROM TALVO_VEN.CATEGORIA_PEDIDO_CLIENTE");
      for (const auto& [categoria, padrao] : r.ligacoes) liga(representante, categoria, padrao);
      confere(filtro, r.nome, r.esperado);
    }
  }
  // Both sets: the representative's not-default row first under 2, the client's default first under 3.
  Sql("DELETE FROM TALVO_VEN.CATEGORIA_PEDIDO_REPRESENTANTE");
  Sql("DELETE FROM TALVO_VEN.CATEGORIA_PEDIDO_CLIENTE");
  liga(true, 1, 0);
  // Now both sets are filled with different answers, category 1 without and category 2 with the
  // default mark.
  liga(false, 2, 1);
  // The representative's row is read first and is not the default, so nothing is proposed,
  // although the client would have one.
  confere(2, "the representative's first", "-");
  confere(3, "the client's first", "2");
  // Filters 0 and 1 look at one set only and find a single link there, so the other one must not
  // matter.
  confere(0, "the representative's only", "1");
  confere(1, "the client's only", "2");
}

// The "Local" sub-tab: the client's own address on the left; its places listed by their address,
// each described by the database's description of a delivery place; a client without places
// lists none and its labels stay empty.
TEST_F(DigitacaoPedidoDetalhe, DeliveryTabShowsTheClientsAddressAndItsPlaces) {
  // Two orders, one of a client with an address and a place, the other of a client with neither.
  // The labels are compared as joined texts.
  Pedido(5001);
  Pedido(5002, 2);
  // Only client 1 gets an address; for client 2 the labels of street, district and city have to
  // stay empty, not show a bare prefix.
  Sql("UPDATE TALVO_FIN.CLIENTE SET ENDERECO = 'AV AFONSO PENA', NUMERO = '10', BAIRRO = 'CENTRO', "
      "CIDADE = 'CAMPO GRANDE' WHERE CODIGO_CLIENTE = 1");
  Sql("INSERT INTO TALVO_FIN.LOCAL_ENTREGA (SEQUENCIAL_LOCAL_ENTREGA, CODIGO_CLIENTE, CODIGO_LOCAL, ENDERECO, NUMERO, "
      "BAIRRO, CIDADE, CEP, UF) VALUES (7, 1, 'CD', 'RUA A', '5', 'VILA', 'DOURADOS', '79800000', 'MS')");
  Lista();
  // Five labels for the client's address and four for the place. An empty part still leaves its
  // separator, so "|||" means four empty labels.
  struct Caso {
    int pedido;
    std::string cliente, lista, local, descricao;
  } casos[] = {
      {5001, "Endereço: AV AFONSO PENA 10|Bairro: CENTRO|Cidade: CAMPO GRANDE|Cep: 79002000|UF: MS",
       "7=Endereço: RUA A 5;", "Bairro: VILA|Cidade: DOURADOS|Cep: 79800000|UF: MS", "CD - RUA A, 5 - DOURADOS/MS"},
      {5002, "|||Cep: 79002000|UF: MS", "", "|||", ""},
  };
  for (const Caso& c : casos) {
    Localiza(c.pedido);
    Detalhe();
    f->MainTable.Edit();
    d_->CarregaLocalEntrega();
    ASSERT_TRUE(d_->check_enderecoprincipal->Checked()) << c.pedido;
    // Unticking the main address ticks the other box and makes the list of places available.
    d_->check_enderecoprincipal->SetChecked(false);
    ASSERT_TRUE(d_->check_outro->Checked()) << c.pedido;
    std::string lista;
    // Collected as "key=text;". The list shows the street and number, while the full description
    // is a field of its own.
    for (const auto& e : d_->DBLookupComboBox2->List()) lista += e.key + "=" + e.display + ";";
    EXPECT_EQ(lista, c.lista) << c.pedido;
    // The second order has no place to choose, and choosing from an empty list is left out.
    if (!d_->DBLookupComboBox2->List().empty()) {
      d_->DBLookupComboBox2->SetItemIndex(0);
      // The labels follow when the list is left, not while it is being moved through.
      d_->DBLookupComboBox2Exit(d_->DBLookupComboBox2);
    }
    // The bar is put before every label except the first one of the list.
    auto juntos = [](std::initializer_list<ui::Label*> ls) {
      std::string s;
      for (ui::Label* l : ls) s += (l == *ls.begin() ? "" : "|") + l->Caption();
      return s;
    };
    EXPECT_EQ(juntos({d_->lbEnderecoCliente, d_->lbBairroCliente, d_->lbCidadeCliente, d_->lbCepCliente,
                      d_->lbUfCliente}),
              c.cliente)
        << c.pedido;
    EXPECT_EQ(juntos({d_->lb_bairro_local_entrega, d_->lb_cidade_local_entrega, d_->lb_cep_local_entrega, d_->lb_uf_local_entrega}),
              c.local)
        << c.pedido;
    // The same place in the wording of the database, with a comma, the city and the state; empty
    // for a client without places.
    EXPECT_EQ(d_->Q_LocalEntrega.FieldByName("DESCRICAO_LOCAL_ENTREGA").AsString(), c.descricao) << c.pedido;
    f->MainTable.Cancel();
    ui::Free(d_);
    d_ = nullptr;
  }
}

// F3 in a code edit presses its lookup button only while the button is enabled (the shipment
// client's whether or not); Esc in the client edit goes back to the representative.
TEST_F(CabecalhoPedido, F3PressesTheLookupOfItsEditAndEscLeavesTheClient) {
  // Checks the keyboard connections of eleven edits in one order, with the buttons' actions
  // replaced by counters.
  Lista();
  NovoPedido([&](TF_DigitacaoPedidoDetalhe& d) {
    // Each edit with the button that F3 has to press. A new code field with a lookup belongs in
    // this list.
    const std::pair<ui::DBEdit*, ui::SpeedButton*> pares[] = {
        {d.DBEdit1, d.b_representante},   {d.dbEquipeVenda, d.b_EquipeVenda}, {d.DBEdit4, d.B_Cliente},
        {d.DBEdit9, d.b_secao},           {d.DBEdit3, d.B_Categoria},         {d.DBEdit5, d.B_TabelaPreco},
        {d.DBEdit6, d.B_CondicaoPagamento}, {d.DBEdit11, d.B_EspeciePagamento}, {d.DBEdit14, d.b_porto},
        {d.DBEdit15, d.SpeedButton4},     {d.DBNotaDevolucao, d.b_nota_dev}};
    for (const auto& [edit, botao] : pares) {
      int cliques = 0;
      // Replaces the lookup, so no dialog opens and each press is only counted.
      botao->OnClick = [&](ui::Component*) { ++cliques; };
      // Once with the button enabled and once disabled. For most edits only the first press may
      // count.
      for (bool habilitado : {true, false}) {
        botao->SetEnabled(habilitado);
        // Held in a variable and set again before each press, because a key handler can change the
        // key it is given.
        int tecla = Qt::Key_F3;
        edit->OnKeyDown(edit, tecla, 0);
        tecla = 113;  // another key does nothing
        // The second key goes through the same handler and must not add to the counter.
        edit->OnKeyDown(edit, tecla, 0);
      }
      // DBEdit15 reaches 2 since its button is pressed in both rounds; the others stay at 1.
      EXPECT_EQ(cliques, edit == d.DBEdit15 ? 2 : 1) << edit->Name();
    }
    // The focus has to be in the client's edit first, so that its move to the representative is a
    // real change.
    d.DBEdit4->SetFocus();
    int esc = Qt::Key_Escape;
    d.DBEdit4->OnKeyDown(d.DBEdit4, esc, 0);
    EXPECT_TRUE(d.DBEdit1->Focused());
  });
}
