// The header record of a purchase invoice: defaults, the save checks (each breaks the save with
// its message and writes nothing), the numbering of printed returns, the origin of complements and
// the purchase-order check before a deletion, on both back-ends.
#include <gtest/gtest.h>

#include <functional>

#include "NotaEntradaFixture.h"
#include "platform/db/FormatFloat.h"

namespace nota_entrada_teste {
namespace {

// Nova leaves an unsaved invoice that passes the checks as it stands, so a test changes one thing
// and then calls Grava. The parties, categories, states and the list form come from the base
// fixture; this class adds the starting row and the extra records that only some checks read.
class NotaEntradaRegistro : public NotaEntradaFixture {
public:
  // A new invoice of supplier 10 in model 01, ready to be saved.
  void Nova() {
    // The list is created only when there is none, so Nova can be called several times in a test.
    // Settings put on lista or on the data module outlive the row and have to be reset by hand.
    if (!lista) Lista();
    // MainTable is set before Insert or Edit in every test here that saves.
    D().MainTable = &Q();
    Q().Insert();
    C("CODIGO_FORNECEDOR").SetAsFloat(10);
    C("RAZAO_SOCIAL_FORNECEDOR").SetAsString("Agropecuária Boa Vista");
    C("CGC_FORNECEDOR").SetAsString("04252011000110");
    C("UF_CLIENTE_FORNECEDOR").SetAsString("MS");
    C("SEQUENCIAL_CATEGORIA_ENTRADA").SetAsFloat(1);
    // The model is held twice, as an id and as a code, and the pairs used here are 2 with "01" and
    // 1 with "55". Change both together when moving an invoice to the electronic model.
    C("ID_MODELO_DOCUMENTO_EFD").SetAsFloat(2);
    C("CODIGO_MODELO_DOCUMENTO").SetAsString("01");
    // Many queries below find the saved invoice by this number, so a test that saves several gives
    // the others their own number.
    C("NOTA_ENTRADA").SetAsFloat(500);
    C("SERIE").SetAsString("1");
    C("ESPECIE").SetAsString("NF");
    C("DATA_EMISSAO").SetAsDateTime(hoje);
    C("VALOR_TOTAL").SetAsFloat(250);
  }
  // In model 55 with a key that agrees with the invoice.
  void Eletronica() {
    // Call this after Nova: the key is built from number 500, series 1 and today's date, the
    // values Nova sets. A test that then changes the number must also set a new key, or the
    // comparison of key and invoice refuses the save.
    C("ID_MODELO_DOCUMENTO_EFD").SetAsFloat(1);
    C("CODIGO_MODELO_DOCUMENTO").SetAsString("55");
    C("CHAVE_ACESSO_NFE").SetAsString(Chave(500, 1, hoje));
  }
  // Counts the whole table without a filter, so rows put in by Insere are counted too.
  int64_t Notas() { return Conta("SELECT COUNT(*) FROM TALVO_MAT.NOTA_ENTRADA"); }

  // Categories with the flags further checks read (6 orders issued before the invoice, 7 stock
  // moved with a reception number asked, 8 no stock moved, 9 animal orders required, 10 physical
  // reception), parties of an inactive entity (client 21, carrier 30, requester 40) and the ledger
  // accounts of the unified chart: 900 (company 1, cost object 5 only), 901 inactive, 902 (company
  // 1, no cost centre), 903 (company 2).
  void MaisCadastros() {
    // The keys below are fixed numbers, so this runs once per test; a second call would insert the
    // same rows again.
    Sql("INSERT INTO TALVO_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA, DEVOLUCAO,"
        " VALIDAR_EMISSAO_ORDEM_COMPRA, ATUALIZA_ESTOQUE_ENTRADA, SOLICITA_NUMERO_RECEPCAO,"
        " EXIGE_ORDEM_COMPRA_ANIMAIS, POSSUI_RECEPCAO_FISICA) VALUES"
        " (6, 'Compra com ordem', 1, 0, 1, NULL, 0, 0, 0), (7, 'Compra para estoque', 1, 0, 0, 'S', 1, 0, 0),"
        " (8, 'Compra de consumo', 1, 0, 0, 'N', 0, 0, 0), (9, 'Compra de animais', 1, 0, 0, NULL, 0, 1, 0),"
        " (10, 'Compra com recepção', 1, 0, 0, NULL, 0, 0, 1)");
    Sql("UPDATE TALVO_VEN.ENTIDADE SET CODIGO_ENTIDADE = 10 WHERE ID_ENTIDADE = 100");
    // Client 21, carrier 30 and requester 40 all hang on entity 101. One inactive entity therefore
    // serves three different checks, and the message tells which party was caught.
    Sql("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL, UF) VALUES"
        " (21, 101, 'Açougue Parado', 'SP')");
    Sql("INSERT INTO TALVO_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, ID_ENTIDADE, RAZAO_SOCIAL) VALUES"
        " (30, 101, 'Fretes Parados')");
    Sql("INSERT INTO TALVO_RH.FUNCIONARIO (ID_FUNCIONARIO, CODIGO_FUNCIONARIO, ID_ENTIDADE, NOME) VALUES"
        " (40, 40, 101, 'Ex-comprador')");
    // Both cost objects are active, so when object 6 is refused for account 900 the cause is the
    // missing link and not the state of the object.
    Sql("INSERT INTO TALVO_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (5, 'Abate', 1),"
        " (6, 'Desossa', 1)");
    Sql("INSERT INTO TALVO_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO) VALUES"
        " (900, 'Manutenção', 1, 1), (901, 'Antiga', 0, 1), (902, 'Material de escritório', 1, 1),"
        " (903, 'Outra empresa', 1, 1)");
    // An account is matched to its EMPENHO row through the text in CONTA, '900' for code 900,
    // while links use the separate key 1 to 4. Accounts 901 and 903 have one defect each: 901
    // belongs to company 1 but is inactive, 903 is active but belongs to company 2.
    Sql("INSERT INTO TALVO_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, CODIGO_EMPRESA, POSSUI_CENTRO_CUSTO)"
        " VALUES (1, '900', 1, 1), (2, '901', 1, 0), (3, '902', 1, 0), (4, '903', 2, 0)");
    // The only link in the table: account 900 accepts object 5, and object 6 is left out on
    // purpose for the refusal.
    Sql("INSERT INTO TALVO_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) VALUES (1, 5)");
  }
};

TEST_F(NotaEntradaRegistro, ANewInvoiceStartsWithItsDefaults) {
  Lista();
  D().MainTable = &Q();
  Q().Insert();
  EXPECT_EQ(C("CODIGO_EMPRESA").AsFloat(), 1);
  EXPECT_EQ(C("RAZAO_SOCIAL_EMPRESA").AsString(), "Frigorifico Talvo Ltda");
  // Company 1 leaves the series empty; the second half of the test shows company 2 filling it, so
  // the default depends on the company selected.
  EXPECT_TRUE(C("SERIE").IsNull());
  EXPECT_EQ(C("SITUACAO").AsString(), "A");
  EXPECT_EQ(C("DESCRICAO_SITUACAO").AsString(), "ABERTA");
  EXPECT_EQ(C("ORIGEM").AsString(), "M");
  EXPECT_EQ(C("TIPO_FRETE").AsString(), "C");
  EXPECT_EQ(C("TIPO_DOCUMENTOS_RELACIONADOS").AsString(), "NE");
  EXPECT_EQ(C("DATA_ENTRADA").AsDateTime(), hoje);
  // The key is already there after Insert, before any save. Tests rely on this to link orders to
  // an invoice not yet written, and the high range keeps it away from the small keys given to
  // Insere.
  EXPECT_GE(C("SEQUENCIAL_NOTA_ENTRADA").AsFloat(), 500000);
  EXPECT_GT(C("SENHA").AsFloat(), 0);
  for (const char* f : {"TOTAL_PRODUTOS", "VALOR_TOTAL", "FRETE", "DESCONTOS", "VALOR_IPI", "RATEIO_MANUAL", "IMPORTADA"})
    EXPECT_EQ(C(f).AsFloat(), 0) << f;
  EXPECT_EQ(D().Label1->Caption(), "Fornecedor");
  Q().Cancel();
  // Company 2's country (598) gives series "A".
  lista->EscolheEmpresa(2);
  // The company has to be chosen before Insert, because the defaults are filled in when the row is
  // created.
  Q().Insert();
  EXPECT_EQ(C("CODIGO_EMPRESA").AsFloat(), 2);
  EXPECT_EQ(C("SERIE").AsString(), "A");
  Q().Cancel();
}

// One row per check: the change breaks that check alone, the save stops with its message and the
// invoice is not written.
TEST_F(NotaEntradaRegistro, EachCheckStopsTheSaveWithItsMessage) {
  struct Caso {
    std::string mensagem;
    // The fixture is passed in as a parameter, so the table's lambdas need no capture of this and
    // can reach the row, the data module and the list.
    std::function<void(NotaEntradaRegistro&)> quebra;
    const char* titulo = nullptr;  // a message box with this title instead of a dialog
    // The button the dialog returns. It is used only when titulo is null; a row that asks a
    // question gives mrNo here to make the save stop.
    int resposta = ui::mrOk;
  };
  // A key for number 501 against an invoice numbered 500: series and date still agree, so the
  // number is the only divergence the message lists.
  const std::string chaveErrada = Chave(501, 1, hoje);
  // Done once before the loop, since all rows of the table share one database.
  MaisCadastros();
  // A reception of supplier 10's invoice `numero`, series 1, on `data`.
  auto recepcao = [](NotaEntradaRegistro& t, int numero, double data) {
    // One number serves as both the reception's id and the invoice number, so each row that calls
    // this needs a number of its own: 510, 511, 513 and 514.
    t.Sql("INSERT INTO TALVO_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, CODIGO_EMPRESA, DATA_RECEPCAO,"
          " NUMERO_NOTA_ENTRADA, SERIE, ID_ENTIDADE, TIPO_DOCUMENTO) VALUES (:n, 1, :d, :n, '1', 100, 'N')",
          {{"n", numero}, db::Param{"d", db::Value(data), true}});
    // The invoice moves to the reception's number. Receptions stay in the database for later rows,
    // and as those keep number 500 they match none of them.
    t.C("NOTA_ENTRADA").SetAsFloat(numero);
  };
  const Caso casos[] = {
      {"Esse Documento foi importado pela API Contábil e não pode ser Reaberto! Para manutenção utilizar o cadastro "
       "de Manutenção Nota Entrada! ",
       [](NotaEntradaRegistro& t) { t.C("IMPORTACAO_VELMORRA_API").SetAsString("API"); }},
      {"Não é permitido gravar essa Nota com a Chave de acesso 123 pois ela se encontra com a situação CANCELADA, na "
       "SEFAZ! Por favor,verifique! ",
       [](NotaEntradaRegistro& t) {
         // The invoice is still in model 01, where a save that succeeds drops the typed key. The
         // expected message quotes 123, so this check has to run while the key is still in the
         // row.
         t.D().ErroChaveAcessoSefaz = "CANCELADA";
         t.C("CHAVE_ACESSO_NFE").SetAsString("123");
       }},
      {"Série de NF-e Produtor Rural fora do invervalo permitido (920 a 969)! Por favor, verifique configuração nos "
       "Parametros Comerciais, aba Faturamento!",
       [](NotaEntradaRegistro& t) {
         // 919 is one below the permitted range and 970 in the next row is one above; the accepted
         // limits 920 and 969 are saved in a later test.
         t.D().vNFE_Produtor_Rural = 1;
         t.C("SERIE").SetAsString("919");
       }},
      {"Série de NF-e Produtor Rural fora do invervalo permitido (920 a 969)! Por favor, verifique configuração nos "
       "Parametros Comerciais, aba Faturamento!",
       [](NotaEntradaRegistro& t) {
         t.D().vNFE_Produtor_Rural = 1;
         t.C("SERIE").SetAsString("970");
       }},
      {"Informe o Fornecedor para prosseguir com o cadastro da Nota de Entrada",
       [](NotaEntradaRegistro& t) { t.C("CODIGO_FORNECEDOR").Clear(); }},
      {"Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ",
       [](NotaEntradaRegistro& t) { t.C("CODIGO_FORNECEDOR").SetAsFloat(11); }},
      {"É necessário informar o Modelo do Documento na Aba Dados! ",
       [](NotaEntradaRegistro& t) { t.C("CODIGO_MODELO_DOCUMENTO").Clear(); }},
      {"Fornecedor inexistente ou inativo!", [](NotaEntradaRegistro& t) { t.C("CODIGO_FORNECEDOR").SetAsFloat(12); }},
      {"Categoria informada não está ativa!",
       [](NotaEntradaRegistro& t) { t.C("SEQUENCIAL_CATEGORIA_ENTRADA").SetAsFloat(3); }},
      {"Para Documento Eletrônico é Permitido Apenas Série Numérica, Por Favor Verifique!",
       [](NotaEntradaRegistro& t) {
         // Only electronic models demand a numeric series, hence the switch to model 55 first. The
         // key still says series 1 and so disagrees with "A" as well, yet the series message is
         // the one expected: that check comes before the comparison with the key.
         t.Eletronica();
         t.C("SERIE").SetAsString("A");
       }},
      {"Estado (ZZ) Informado no Cadastro do fornecedor, Não Informado no Cadastro de Estado, Por Favor Verifique o "
       "Cadastro!",
       [](NotaEntradaRegistro& t) {
         t.Eletronica();
         t.C("UF_CLIENTE_FORNECEDOR").SetAsString("ZZ");
       }},
      {"É Necessário informar o Código do Orgão Sefaz para o Estado XX, Esse Código deve ser informado no Cadastro de "
       "estado!",
       [](NotaEntradaRegistro& t) {
         // XX differs from ZZ in the row above: it is a registered state that has no Sefaz code,
         // while ZZ is not registered at all.
         t.Eletronica();
         t.C("UF_CLIENTE_FORNECEDOR").SetAsString("XX");
       }},
      // Refused also with the form not showing (the import's saves).
      {"Divergencia entre Chave de Acesso e Informação Digitada na Nota: \r\n   Número inválido\r\nPor Favor Corrija a "
       "Informação e Tente Novamente!",
       [chaveErrada](NotaEntradaRegistro& t) {
         // Eletronica comes first because it writes a matching key; called afterwards it would
         // overwrite the wrong one and the save would pass.
         t.Eletronica();
         t.C("CHAVE_ACESSO_NFE").SetAsString(chaveErrada);
       }},
      {"Para o Modelo de Documento Digitado é Obrigatório Informar a Chave de Acesso!",
       [](NotaEntradaRegistro& t) {
         t.Eletronica();
         t.C("CHAVE_ACESSO_NFE").Clear();
       }},
      {"O valor total não pode ser negativo! Por favor, verifique se já foi informado o valor total dos Produtos ou "
       "dos Serviços ou se o valor do desconto não está deixando o total da nota com valor Negativo!",
       [](NotaEntradaRegistro& t) { t.C("VALOR_TOTAL").SetAsFloat(-0.01); }},
      {"Usuário não possui permissão para a Categoria escolhida! Por favor, verifique!",
       [](NotaEntradaRegistro& t) { t.C("SEQUENCIAL_CATEGORIA_ENTRADA").SetAsFloat(4); }},
      {"Atenção! Para os Modelos Documento 57, 63 e 67 é obrigatório informar o campo Município Origem. Por favor, "
       "verifique!",
       [](NotaEntradaRegistro& t) {
         // The destination is filled in so that only the origin is missing; the next row does the
         // reverse with model 67.
         t.C("ID_MODELO_DOCUMENTO_EFD").SetAsFloat(2);
         t.C("CODIGO_MODELO_DOCUMENTO").SetAsString("57");
         t.C("DESTINO_FRETE").SetAsFloat(1);
       }},
      {"Atenção! Para os Modelos Documento 57, 63 e 67 é obrigatório informar o campo Município Destino. Por favor, "
       "verifique!",
       [](NotaEntradaRegistro& t) {
         t.C("CODIGO_MODELO_DOCUMENTO").SetAsString("67");
         t.C("ORIGEM_FRETE").SetAsFloat(1);
       }},
      // The other parties of the invoice, each of an inactive entity.
      {"Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ",
       [](NotaEntradaRegistro& t) {
         t.C("CODIGO_CLIENTE").SetAsFloat(21);
         t.C("RAZAO_SOCIAL_CLIENTE").SetAsString("Açougue Parado");
       }},
      {"Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! ",
       [](NotaEntradaRegistro& t) {
         t.C("SEQUENCIAL_TRANSPORTADORA").SetAsFloat(30);
         t.C("RAZAO_SOCIAL").SetAsString("Fretes Parados");
       }},
      {"Atenção! Esse Solicitante encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ",
       [](NotaEntradaRegistro& t) {
         t.C("CODIGO_FUNCIONARIO").SetAsFloat(40);
         t.C("NOME").SetAsString("Ex-comprador");
       }},
      {"O N° da NF(500/1) não pode ser igual ao N° da NF Complementar(500/1)",
       [](NotaEntradaRegistro& t) {
         // Number and series both equal the invoice's own, 500 and 1, which makes the invoice its
         // own complement. This refusal comes as a titled message box, so the row also gives a
         // title.
         t.C("NOTA_COMPLEMENTO").SetAsFloat(500);
         t.C("SERIE_COMPLEMENTO").SetAsString("1");
       },
       ".:: Advertência ::."},
      {"ATENÇÃO: Há orden(s) de compra(s) com a emissão maior que a emissão da nota !",
       [](NotaEntradaRegistro& t) {
         t.C("SEQUENCIAL_CATEGORIA_ENTRADA").SetAsFloat(6);
         // The key of the unsaved row is read here so that the order and its delivery can point to
         // the invoice before it exists in the table. The same value serves as their own ids.
         const db::Value seq = t.C("SEQUENCIAL_NOTA_ENTRADA").Value();
         // The order is dated tomorrow and the invoice today, one day too late for category 6,
         // which has the issue date check switched on.
         t.Sql("INSERT INTO TALVO_MAT.ORDEM_COMPRA (ID_ORDEM_COMPRA, CODIGO_EMPRESA, DATA_EMISSAO) VALUES (:s, 1, :d)",
               {{"s", seq}, db::Param{"d", db::Value(t.hoje + 1), true}});
         t.Sql("INSERT INTO TALVO_MAT.ORDEM_COMPRA_ENTREGUE (ID_ORDEM_COMPRA_ENTREGUE, ID_ORDEM_COMPRA,"
               " SEQUENCIAL_NOTA_ENTRADA) VALUES (:s, :s, :s)",
               {{"s", seq}});
       }},
      // The reception of the goods under the entry flow "EN".
      {"Não existe recepção para esta nota. É necessário recepcionar a mercadoria.",
       [recepcao](NotaEntradaRegistro& t) {
         t.lista->vFluxoEntrada = "EN";
         t.C("SEQUENCIAL_CATEGORIA_ENTRADA").SetAsFloat(7);
         // Category 7 asks for a reception by itself, and a row further down breaks that check by
         // having none. With this record present the save still stops on the flow's message, so
         // the reception header alone does not satisfy flow "EN".
         recepcao(t, 510, t.hoje);
       }},
      {"A categoria usada é do tipo \"não atualiza estoque entrada\", porém existe recepção para esta nota.\n"
       "Não é possível gravar a nota.",
       [recepcao](NotaEntradaRegistro& t) {
         t.lista->vFluxoEntrada = "EN";
         // The opposite conflict: category 8 moves no stock, so a reception found for invoice 511
         // contradicts it.
         t.C("SEQUENCIAL_CATEGORIA_ENTRADA").SetAsFloat(8);
         recepcao(t, 511, t.hoje);
       }},
      {"A categoria usada esta marcada que Solicita Recepção , porém não existe recepção para esta nota.\n"
       "Informe uma Recepção!",
       [](NotaEntradaRegistro& t) { t.C("SEQUENCIAL_CATEGORIA_ENTRADA").SetAsFloat(7); }},
      // Accounting under the unified chart of accounts.
      {"Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! ",
       [](NotaEntradaRegistro& t) {
         // The ledger account checks need the unified chart switched on. Object 6 is then refused
         // because account 900 is linked to object 5 only.
         t.D().plano_contas_unificado = 1;
         t.C("CODIGO_EMPENHO").SetAsFloat(900);
         t.C("CODIGO_OBJETO_CUSTO").SetAsFloat(6);
       }},
      {"Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É necessário "
       "configurá-la no cadastro de Plano de Contas! ",
       [](NotaEntradaRegistro& t) {
         t.D().plano_contas_unificado = 1;
         t.C("CODIGO_EMPENHO").SetAsFloat(901);  // inactive
       }},
      {"Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É necessário "
       "configurá-la no cadastro de Plano de Contas! ",
       [](NotaEntradaRegistro& t) {
         t.D().plano_contas_unificado = 1;
         t.C("CODIGO_EMPENHO").SetAsFloat(903);  // an account of company 2
       }},
      {"A Categoria informada exige que seja informada ao menos uma ordem de compra de animais!!",
       [](NotaEntradaRegistro& t) {
         // Both the switch on the data module and the flag of category 9 are set; the invoice has
         // no cattle order linked, which is the one thing missing.
         t.D().valida_ordem_compra_animais = true;
         t.C("SEQUENCIAL_CATEGORIA_ENTRADA").SetAsFloat(9);
       }},
      {"Atenção! A data de entrada da nota não pode ser maior que a data de vencimento da parcela do título do "
       "contrato!",
       [](NotaEntradaRegistro& t) {
         t.D().contrato_despesa = 1;
         t.C("ID_CONTRATO").SetAsFloat(1);
         // The entry date defaults to today, so an instalment due yesterday falls one day before
         // it.
         t.C("VENCIMENTO_PARCELA").SetAsDateTime(t.hoje - 1);
       }},
      // The physical reception: issued after the goods arrived stops; another entry date asks.
      {"Atenção! Existem problemas com a Data Emissão e Entrada da Nota. A Data Emissão da Nota está maior que a Data "
       "da Recepção Física das mercadorias! Recepção Física no. 513 feita na data: " +
           db::DateToStr(hoje - 2) + "! Verifique!",
       [recepcao](NotaEntradaRegistro& t) {
         // Nova issues the invoice today and the goods arrived two days ago, so the issue date is
         // later than the reception. No question is asked in this case.
         t.C("SEQUENCIAL_CATEGORIA_ENTRADA").SetAsFloat(10);
         recepcao(t, 513, t.hoje - 2);
       }},
      {"Atenção! A Data Entrada da Nota está diferente da Data da Recepção Física das mercadorias! Recepção Física no. "
       "514 feita na data: " +
           db::DateToStr(hoje - 2) + "! Deseja atualizar a Data Entrada da Nota? (S/N)",
       [recepcao](NotaEntradaRegistro& t) {
         t.C("SEQUENCIAL_CATEGORIA_ENTRADA").SetAsFloat(10);
         // Issued five days ago and received two days ago, the order of dates is valid and the
         // check above passes. What remains is the entry date, today, which differs from the
         // reception's date and leads to the question; answering No stops the save.
         t.C("DATA_EMISSAO").SetAsDateTime(t.hoje - 5);
         recepcao(t, 514, t.hoje - 2);
       },
       nullptr, ui::mrNo},
  };
  for (const Caso& k : casos) {
    Nova();
    // Cancel discards the row but not the switches on the data module and the list. Each one that
    // a row of the table can set is put back here, before quebra runs; a new row that sets another
    // switch needs its reset added, or it leaks into the rows after it.
    D().ErroChaveAcessoSefaz.clear();
    D().vNFE_Produtor_Rural = 0;
    D().plano_contas_unificado = 0;
    D().contrato_despesa = 0;
    D().valida_ordem_compra_animais = false;
    lista->vFluxoEntrada.clear();
    k.quebra(*this);
    // The expected message is registered before Grava, because the dialog is answered while the
    // save is running.
    if (k.titulo)
      EsperaCaixa(k.mensagem, k.titulo);
    else
      Espera(k.mensagem, k.resposta);
    EXPECT_THROW(D().Grava(), ui::EAbort) << k.mensagem;
    EXPECT_EQ(Notas(), 0) << k.mensagem;
    // The refused invoice is still in insert state after the abort and is discarded, so the next
    // Nova starts from a fresh row.
    Q().Cancel();
  }
  // Catches a save that aborted without showing its message: the abort alone would satisfy
  // EXPECT_THROW, but the expectation would be left over here.
  EXPECT_EQ(messages->Pending(), 0u);
}

// A category that requires cattle orders saves once the invoice links one.
TEST_F(NotaEntradaRegistro, ACattleOrderLinkSatisfiesTheCategory) {
  MaisCadastros();
  Nova();
  const double chave = C("SEQUENCIAL_NOTA_ENTRADA").AsFloat();
  // Only the link row is written, with no cattle order 77 beside it: the check is satisfied by the
  // link. It has to be there before Grava, which is possible because the key is known since
  // Insert.
  Sql("INSERT INTO TALVO_MAT.NOTA_ENTRADA_ORDEM_COMPRA_GADO (ID_NOTA_ENTRADA_ORD_COMP_GADO, SEQUENCIAL_NOTA_ENTRADA,"
      " ID_ORDEM_COMPRA_GADO) VALUES (TALVO_MAT.SQ_NOTA_ENTRADA_ORD_COMP_GADO.NEXTVAL, :s, 77)",
      {{"s", chave}});
  D().valida_ordem_compra_animais = true;
  C("SEQUENCIAL_CATEGORIA_ENTRADA").SetAsFloat(9);
  D().Grava();
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 9"), 1);
}

TEST_F(NotaEntradaRegistro, SeriesOfTheProducerRangeAndAKeyThatAgreesPass) {
  for (const char* serie : {"920", "969"}) {
    Nova();
    D().vNFE_Produtor_Rural = 1;
    C("SERIE").SetAsString(serie);
    // The second character tells the two series apart: "920" has '2' and gets number 1, "969" has
    // '6' and gets number 2.
    C("NOTA_ENTRADA").SetAsFloat(serie[1] == '2' ? 1 : 2);
    D().Grava();
  }
  // Switched off before the electronic invoice, whose series 1 lies outside 920 to 969 and would
  // be refused.
  D().vNFE_Produtor_Rural = 0;
  Nova();
  Eletronica();
  D().Grava();
  EXPECT_EQ(Notas(), 3);
  EXPECT_EQ(Valor("SELECT CHAVE_ACESSO_NFE FROM TALVO_MAT.NOTA_ENTRADA WHERE NOTA_ENTRADA = 500").AsString(),
            Chave(500, 1, hoje));
  // A model that is not electronic loses the key typed.
  Nova();
  // 999 agrees with nothing in the invoice, but model 01 is not compared with its key; the save
  // passes and stores null.
  C("NOTA_ENTRADA").SetAsFloat(600);
  C("CHAVE_ACESSO_NFE").SetAsString("999");
  D().Grava();
  EXPECT_TRUE(Valor("SELECT CHAVE_ACESSO_NFE FROM TALVO_MAT.NOTA_ENTRADA WHERE NOTA_ENTRADA = 600").IsNull());
}

// A producer's invoice from a rural property: the key names the property's CNPJ, else its
// producer's (CPF or CNPJ as the producer uses), else the owner entity's document.
TEST_F(NotaEntradaRegistro, AKeyFromARuralPropertyNamesItsRegisteredDocument) {
  struct Caso {
    const char* propriedade;  // the property's CNPJ (null: none)
    bool pecuarista;
    int possuiCnpj;
    const char* documento;  // the document the key must carry
    const char* outro;      // one it must not
  };
  // Documents are compared as 14 digits without punctuation. A CPF has 11, so 123.456.789-09
  // becomes 00012345678909 with three zeros in front. In the first three rows the wrong document
  // is another one on file for the same supplier, which proves the order of preference and not
  // merely that a stranger's document is refused.
  const Caso casos[] = {
      {"11.222.333/0001-81", true, 1, "11222333000181", "33000167000101"},
      {nullptr, true, 1, "33000167000101", "04252011000110"},
      {nullptr, true, 0, "00012345678909", "33000167000101"},
      {nullptr, false, 0, "04252011000110", "33000167000101"},
  };
  // Raised before each use, so the eight attempts get numbers 701 to 708 and every saved invoice
  // can be counted by its own number.
  int numero = 700;
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.documento);
    // Property 70 and producer 80 are inserted again with the same ids for each row, so the
    // previous ones must go first. It also ensures that the last row really has no producer and
    // falls back to the entity's document.
    Sql("DELETE FROM TALVO_PEC.PROPRIEDADE_RURAL");
    Sql("DELETE FROM TALVO_PEC.PECUARISTA");
    Sql("INSERT INTO TALVO_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, ID_ENTIDADE, DESCRICAO, CNPJ) VALUES"
        " (70, 100, 'Fazenda Boa Vista', :c)",
        {{"c", k.propriedade ? db::Value(k.propriedade) : db::Value()}});
    if (k.pecuarista)
      Sql("INSERT INTO TALVO_PEC.PECUARISTA (ID_PECUARISTA, ID_ENTIDADE, CPF_CNPJ, CNPJ, POSSUI_CNPJ) VALUES"
          " (80, 100, '123.456.789-09', '33.000.167/0001-01', :p)",
          {{"p", k.possuiCnpj}});
    // The wrong document is tried first and must be refused on the same data that then accepts the
    // right one, so the document in the key decides the result.
    for (const char* documento : {k.outro, k.documento}) {
      Nova();
      Eletronica();
      C("ID_PROPRIEDADE_RURAL").SetAsFloat(70);
      C("NOTA_ENTRADA").SetAsFloat(++numero);
      C("CHAVE_ACESSO_NFE").SetAsString(Chave(numero, 1, hoje, documento));
      // Comparing the pointers is enough: documento is a copy of one of the two pointers held in
      // k, so no text comparison is needed.
      if (documento == k.outro) {
        Espera("Divergencia entre Chave de Acesso e Informação Digitada na Nota: \r\n   CNPJ/CPF inválido\r\nPor Favor "
               "Corrija a Informação e Tente Novamente!");
        EXPECT_THROW(D().Grava(), ui::EAbort);
        Q().Cancel();
      } else {
        D().Grava();
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_MAT.NOTA_ENTRADA WHERE NOTA_ENTRADA = " + std::to_string(numero)), 1);
      }
    }
  }
  EXPECT_EQ(messages->Pending(), 0u);
}

// The checks that adjust the row and let the save go on: an account without cost centre drops
// the cost object (an account of the head office serves its branch), a cancelled electronic
// document cancels the invoice, the entry date takes the physical reception's date on Yes.
TEST_F(NotaEntradaRegistro, ChecksThatAdjustTheRowThenSave) {
  MaisCadastros();
  // Company 2 becomes the head office of company 1. Without this row account 903 is refused, as
  // the table of checks shows; with it the second invoice below saves.
  Sql("INSERT INTO TALVO_FIS.FILIAL (CODIGO_EMPRESA, CODIGO_EMPRESA_FILIAL) VALUES (2, 1)");
  Nova();
  D().plano_contas_unificado = 1;
  C("CODIGO_EMPENHO").SetAsFloat(902);
  C("CODIGO_OBJETO_CUSTO").SetAsFloat(5);
  D().Grava();
  EXPECT_TRUE(Valor("SELECT CODIGO_OBJETO_CUSTO FROM TALVO_MAT.NOTA_ENTRADA WHERE NOTA_ENTRADA = 500").IsNull());
  Nova();
  C("NOTA_ENTRADA").SetAsFloat(501);
  C("CODIGO_EMPENHO").SetAsFloat(903);
  D().Grava();
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_MAT.NOTA_ENTRADA WHERE NOTA_ENTRADA = 501 AND CODIGO_EMPENHO = 903"), 1);
  D().plano_contas_unificado = 0;

  Sql("INSERT INTO TALVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO, EMITENTE) VALUES (77, 1, 'C', 1)");
  Insere({.seq = 1, .numero = 700});
  // The fiscal document 77 inserted above has situation C. Linking the open invoice to it is all
  // the setup needed for the cancellation.
  Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET ID_NOTA_FISCAL = 77, ID_MODELO_DOCUMENTO_EFD = 2 WHERE SEQUENCIAL_NOTA_ENTRADA = 1");
  // The row was inserted directly in the database, so the list is searched again before it can be
  // located.
  lista->btnLocalizaClick(lista->btnLocaliza);
  ASSERT_TRUE(Q().Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(1)));
  D().MainTable = &Q();
  // No field is changed between Edit and Grava, so the new situation can only come from the save
  // itself.
  Q().Edit();
  D().Grava();
  EXPECT_EQ(Valor("SELECT SITUACAO FROM TALVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 1").AsString(), "C");

  Sql("INSERT INTO TALVO_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, CODIGO_EMPRESA, DATA_RECEPCAO, NUMERO_NOTA_ENTRADA,"
      " SERIE, ID_ENTIDADE, TIPO_DOCUMENTO) VALUES (9, 1, :d, 800, '1', 100, 'N')",
      {db::Param{"d", db::Value(hoje - 2), true}});
  Nova();
  C("NOTA_ENTRADA").SetAsFloat(800);
  C("SEQUENCIAL_CATEGORIA_ENTRADA").SetAsFloat(10);
  // One day before the reception, so the issue date check passes and only the question about the
  // entry date is left.
  C("DATA_EMISSAO").SetAsDateTime(hoje - 3);
  Espera("Atenção! A Data Entrada da Nota está diferente da Data da Recepção Física das mercadorias! Recepção Física "
         "no. 9 feita na data: " + db::DateToStr(hoje - 2) + "! Deseja atualizar a Data Entrada da Nota? (S/N)",
         ui::mrYes);
  D().Grava();
  EXPECT_EQ(Valor("SELECT DATA_ENTRADA FROM TALVO_MAT.NOTA_ENTRADA WHERE NOTA_ENTRADA = 800").AsFloat(), hoje - 2);
  EXPECT_EQ(messages->Pending(), 0u);
}

// Country 5860: the number takes the company's mask, and a stamp number must be the supplier's (or
// of a supplier of the client's entity); the earliest valid stamp is copied into the row.
TEST_F(NotaEntradaRegistro, StampNumbersOfCountry5860) {
  // Country, mask and stamps are in the database before the first Nova creates the list and
  // inserts the row, whose number field must already carry the mask.
  Sql("UPDATE TALVO.CONFIG_TALVO SET CODIGO_PAIS_EMPRESA = 5860");
  Sql("INSERT INTO TALVO_MAT.NOTA_ENTRADA_PARAMETROS (CODIGO_EMPRESA, MASCARA_NUMERO_DOCUMENTO) VALUES (1, '000-000-0000000')");
  // Stamp 12345678 is registered twice for supplier 10: id 1 expires in 400 days and id 2 in 30.
  // Expecting id 2 shows that the earliest expiry wins, not the lowest id.
  Sql("INSERT INTO TALVO_FIS.CONTROLE_TIMBRADO (ID_CONTROLE_TIMBRADO, CODIGO_FORNECEDOR, NUMERO_TIMBRADO, DATA_VALIDADE)"
      " VALUES (1, 10, '12345678', :d2), (2, 10, '12345678', :d1), (3, 12, '555', :d1)",
      {db::Param{"d1", db::Value(hoje + 30), true}, db::Param{"d2", db::Value(hoje + 400), true}});
  Nova();
  EXPECT_EQ(C("NOTA_ENTRADA").DisplayFormat, "000-000-0000000");
  EXPECT_EQ(C("NOTA_ENTRADA").EditMask, "000-000-0000000");
  C("NUMERO_TIMBRADO").SetAsString("555");
  Espera("Número Timbrado inválido ou não cadastrado! Por favor, verifique!");
  EXPECT_THROW(D().Grava(), ui::EAbort);
  EXPECT_EQ(Notas(), 0);
  // The aborted save leaves the row in insert state, so the same invoice is corrected and saved
  // without another Nova.
  C("NUMERO_TIMBRADO").SetAsString("12345678");
  D().Grava();
  EXPECT_EQ(Valor("SELECT ID_CONTROLE_TIMBRADO FROM TALVO_MAT.NOTA_ENTRADA WHERE NOTA_ENTRADA = 500").AsInteger(), 2);
  // Stamp 555 is of supplier 12, whose entity is client 20's.
  Nova();
  C("NOTA_ENTRADA").SetAsFloat(501);
  C("CODIGO_CLIENTE").SetAsFloat(20);
  C("NUMERO_TIMBRADO").SetAsString("555");
  D().Grava();
  EXPECT_EQ(Valor("SELECT ID_CONTROLE_TIMBRADO FROM TALVO_MAT.NOTA_ENTRADA WHERE NOTA_ENTRADA = 501").AsInteger(), 3);
  EXPECT_EQ(messages->Pending(), 0u);
}

// The same supplier, number and series in a kind that differs in letter case asks; No writes
// nothing, Yes saves.
TEST_F(NotaEntradaRegistro, AKindDifferingOnlyInCaseAsksBeforeSaving) {
  Insere({.seq = 1, .numero = 500, .especie = "nfe"});
  const std::string pergunta =
      "Já existe uma Nota Fiscal lançada com os dados informados, divergindo apenas caracteres em maiúsculo ou "
      "minúsculo no campo \"Espécie\".\nDeseja realmente gravar essa Nota Fiscal?";
  Nova();
  // Nova's kind "NF" is a different word from "nfe"; "NFE" differs in letter case alone, which is
  // what triggers the question.
  C("ESPECIE").SetAsString("NFE");
  Espera(pergunta, ui::mrNo);
  EXPECT_THROW(D().Grava(), ui::EAbort);
  EXPECT_EQ(Notas(), 1);
  // The same unsaved row is sent again with the other answer, so the count goes from the one
  // existing invoice to two.
  Espera(pergunta, ui::mrYes);
  D().Grava();
  EXPECT_EQ(Notas(), 2);
}

// A printed return is numbered by the company's "DS" series past every printed number, its origin
// becomes "D"; a complementary return whose origin is missing saves while open and is refused when
// it is being closed.
TEST_F(NotaEntradaRegistro, PrintedReturnsAreNumberedAndComplementsNeedTheirOriginToClose) {
  Insere({.seq = 1, .numero = 41, .categoria = 2});
  Lista();
  D().MainTable = &Q();
  // Nova is not used because a return here names a client instead of a supplier, and its number
  // must stay empty for the save to fill in.
  Q().Insert();
  D().HabilitaFornecedorOuCliente(1);
  C("CODIGO_CLIENTE").SetAsFloat(20);
  C("SEQUENCIAL_CATEGORIA_ENTRADA").SetAsFloat(2);
  C("IMPRIME_NOTA").SetAsFloat(1);
  C("CODIGO_MODELO_DOCUMENTO").SetAsString("01");
  C("SERIE").SetAsString("1");
  C("ESPECIE").SetAsString("NF");
  D().Grava();
  // The existing return has number 41, so the new one gets the next, 42.
  EXPECT_EQ(Valor("SELECT MAX(NOTA_ENTRADA) FROM TALVO_MAT.NOTA_ENTRADA").AsInteger(), 42);
  EXPECT_EQ(Valor("SELECT ORIGEM FROM TALVO_MAT.NOTA_ENTRADA WHERE NOTA_ENTRADA = 42").AsString(), "D");

  Q().Insert();
  D().HabilitaFornecedorOuCliente(1);
  C("CODIGO_CLIENTE").SetAsFloat(20);
  C("SEQUENCIAL_CATEGORIA_ENTRADA").SetAsFloat(5);
  C("NOME_CATEGORIA").SetAsString("Complemento de devolução");
  C("CODIGO_MODELO_DOCUMENTO").SetAsString("01");
  // This return is not marked to be printed, so its number is typed in and not taken from the
  // series.
  C("NOTA_ENTRADA").SetAsFloat(70);
  C("SERIE").SetAsString("1");
  C("NOTA_COMPLEMENTO").SetAsFloat(999);
  C("SERIE_COMPLEMENTO").SetAsString("1");
  // Complement 999 of series 1 does not exist, and the open invoice is saved all the same; only
  // the change to F below makes the missing origin a reason to stop.
  D().Grava();
  Q().Edit();
  C("SITUACAO").SetAsString("F");
  EsperaCaixa("A categoria Informada (Complemento de devolução) é do tipo \"Nota de Complemento\" e necessita da NF de "
              "Origem. \nA NF informada (999-1) não existe.",
              ".:: Advertência ::.");
  EXPECT_THROW(D().Grava(), ui::EAbort);
  // The refused closing changed nothing in the table: the invoice is still open.
  EXPECT_EQ(Valor("SELECT SITUACAO FROM TALVO_MAT.NOTA_ENTRADA WHERE NOTA_ENTRADA = 70").AsString(), "A");
}

// The walk to the root of a chain of complements ends on the first invoice, also when the chain
// comes back to an invoice already visited.
TEST_F(NotaEntradaRegistro, TheOriginOfAComplementIsTheRootOfItsChain) {
  Insere({.seq = 1, .numero = 10});
  Insere({.seq = 2, .numero = 11});
  Insere({.seq = 3, .numero = 12});
  // Each number minus one gives the chain 12 to 11 to 10. Invoice 10 is left out of the update and
  // so is the root.
  Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET SERIE_COMPLEMENTO = '1', NOTA_COMPLEMENTO = NOTA_ENTRADA - 1"
      " WHERE SEQUENCIAL_NOTA_ENTRADA IN (2, 3)");
  Lista();
  // Describes the invoice where the walk begins, number 12, together with the complement it names;
  // the steps after 11 have to be read from the table.
  TRetornoNFOrigem r;
  r.codigo_empresa = 1;
  r.sequencial_nota_entrada = 3;
  r.cod_cli_for = 10;
  r.Nota_Entrada = 12;
  r.Serie = "1";
  r.Nota_Complemento = 11;
  r.Serie_Complemento = "1";
  EXPECT_EQ(lista->BuscaNFOrigem(r).sequencial_nota_entrada, 1);
  EXPECT_EQ(lista->BuscaNFOrigem(r).Nota_Entrada, 10);
  // 10 complements 12: a circle, which ends before the revisit.
  Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET SERIE_COMPLEMENTO = '1', NOTA_COMPLEMENTO = 12 WHERE SEQUENCIAL_NOTA_ENTRADA = 1");
  // The walk goes 12, 11, 10 and would then reach 12 again. It stops at 10, the last invoice not
  // yet visited, so the result is the same as without the circle.
  EXPECT_EQ(lista->BuscaNFOrigem(r).sequencial_nota_entrada, 1);
}

TEST_F(NotaEntradaRegistro, AnInvoiceWithADeliveredPurchaseOrderIsNotDeleted) {
  Insere({.seq = 1});
  Insere({.seq = 2});
  Sql("INSERT INTO TALVO_MAT.ORDEM_COMPRA (ID_ORDEM_COMPRA, CODIGO_EMPRESA, DATA_EMISSAO) VALUES (7, 1, :d)",
      {db::Param{"d", db::Value(hoje), true}});
  // Only invoice 1 gets a delivered order. Invoice 2 is the control that shows deletion works when
  // there is none.
  Sql("INSERT INTO TALVO_MAT.ORDEM_COMPRA_ENTREGUE (ID_ORDEM_COMPRA_ENTREGUE, ID_ORDEM_COMPRA, SEQUENCIAL_NOTA_ENTRADA)"
      " VALUES (1, 7, 1)");
  Lista();
  ASSERT_TRUE(Q().Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(1)));
  Espera("Deseja excluir registro?", ui::mrYes);
  // Two dialogs are expected in this order: the confirmation first, then the refusal, since the
  // order is checked only after the user has said Yes.
  Espera("NÃO FOI POSSÍVEL EXCLUIR A NOTA PORQUE POSSUI ORDEM DE COMPRA. EXCLUA A ORDEM DE COMPRA ANTES DE EXCLUIR A "
         "NOTA");
  EXPECT_THROW(lista->B_ExcluiClick(lista->B_Exclui), ui::EAbort);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 1"), 1);
  // The refused invoice is still in the list, so the cursor is moved explicitly to the second one
  // before deleting.
  ASSERT_TRUE(Q().Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(2)));
  Espera("Deseja excluir registro?", ui::mrYes);
  lista->B_ExcluiClick(lista->B_Exclui);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 2"), 0);
}

}  // namespace
}  // namespace nota_entrada_teste
