// The header record of a purchase invoice: defaults, the save checks (each breaks the save with
// its message and writes nothing), the numbering of printed returns, the origin of complements and
// the purchase-order check before a deletion, on both back-ends.
#include <gtest/gtest.h>

#include <functional>

#include "NotaEntradaFixture.h"

namespace nota_entrada_teste {
namespace {

class NotaEntradaRegistro : public NotaEntradaFixture {
public:
  // A new invoice of supplier 10 in model 01, ready to be saved.
  void Nova() {
    if (!lista) Lista();
    D().MainTable = &Q();
    Q().Insert();
    C("CODIGO_FORNECEDOR").SetAsFloat(10);
    C("RAZAO_SOCIAL_FORNECEDOR").SetAsString("Agropecuária Boa Vista");
    C("CGC_FORNECEDOR").SetAsString("04252011000110");
    C("UF_CLIENTE_FORNECEDOR").SetAsString("MS");
    C("SEQUENCIAL_CATEGORIA_ENTRADA").SetAsFloat(1);
    C("ID_MODELO_DOCUMENTO_EFD").SetAsFloat(2);
    C("CODIGO_MODELO_DOCUMENTO").SetAsString("01");
    C("NOTA_ENTRADA").SetAsFloat(500);
    C("SERIE").SetAsString("1");
    C("ESPECIE").SetAsString("NF");
    C("DATA_EMISSAO").SetAsDateTime(hoje);
    C("VALOR_TOTAL").SetAsFloat(250);
  }
  // In model 55 with a key that agrees with the invoice.
  void Eletronica() {
    C("ID_MODELO_DOCUMENTO_EFD").SetAsFloat(1);
    C("CODIGO_MODELO_DOCUMENTO").SetAsString("55");
    C("CHAVE_ACESSO_NFE").SetAsString(Chave(500, 1, hoje));
  }
  int64_t Notas() { return Conta("SELECT COUNT(*) FROM TALVO_MAT.NOTA_ENTRADA"); }
};

TEST_F(NotaEntradaRegistro, ANewInvoiceStartsWithItsDefaults) {
  Lista();
  D().MainTable = &Q();
  Q().Insert();
  EXPECT_EQ(C("CODIGO_EMPRESA").AsFloat(), 1);
  EXPECT_EQ(C("RAZAO_SOCIAL_EMPRESA").AsString(), "Frigorifico Talvo Ltda");
  EXPECT_TRUE(C("SERIE").IsNull());
  EXPECT_EQ(C("SITUACAO").AsString(), "A");
  EXPECT_EQ(C("DESCRICAO_SITUACAO").AsString(), "ABERTA");
  EXPECT_EQ(C("ORIGEM").AsString(), "M");
  EXPECT_EQ(C("TIPO_FRETE").AsString(), "C");
  EXPECT_EQ(C("TIPO_DOCUMENTOS_RELACIONADOS").AsString(), "NE");
  EXPECT_EQ(C("DATA_ENTRADA").AsDateTime(), hoje);
  EXPECT_GE(C("SEQUENCIAL_NOTA_ENTRADA").AsFloat(), 500000);
  EXPECT_GT(C("SENHA").AsFloat(), 0);
  for (const char* f : {"TOTAL_PRODUTOS", "VALOR_TOTAL", "FRETE", "DESCONTOS", "VALOR_IPI", "RATEIO_MANUAL", "IMPORTADA"})
    EXPECT_EQ(C(f).AsFloat(), 0) << f;
  EXPECT_EQ(D().Label1->Caption(), "Fornecedor");
  Q().Cancel();
  // Company 2's country (598) gives series "A".
  lista->EscolheEmpresa(2);
  Q().Insert();
  EXPECT_EQ(C("CODIGO_EMPRESA").AsFloat(), 2);
  EXPECT_EQ(C("SERIE").AsString(), "A");
  Q().Cancel();
}

// One row per check: the change breaks that check alone, the save stops with its message and the
// invoice is not written.
TEST_F(NotaEntradaRegistro, EachCheckStopsTheSaveWithItsMessage) {
  struct Caso {
    const char* mensagem;
    std::function<void(NotaEntradaRegistro&)> quebra;
  };
  const std::string chaveErrada = Chave(501, 1, hoje);
  const Caso casos[] = {
      {"Esse Documento foi importado pela API Contábil e não pode ser Reaberto! Para manutenção utilizar o cadastro "
       "de Manutenção Nota Entrada! ",
       [](NotaEntradaRegistro& t) { t.C("IMPORTACAO_VELMORRA_API").SetAsString("API"); }},
      {"Não é permitido gravar essa Nota com a Chave de acesso 123 pois ela se encontra com a situação CANCELADA, na "
       "SEFAZ! Por favor,verifique! ",
       [](NotaEntradaRegistro& t) {
         t.D().ErroChaveAcessoSefaz = "CANCELADA";
         t.C("CHAVE_ACESSO_NFE").SetAsString("123");
       }},
      {"Série de NF-e Produtor Rural fora do invervalo permitido (920 a 969)! Por favor, verifique configuração nos "
       "Parametros Comerciais, aba Faturamento!",
       [](NotaEntradaRegistro& t) {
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
         t.Eletronica();
         t.C("UF_CLIENTE_FORNECEDOR").SetAsString("XX");
       }},
      // Refused also with the form not showing (the import's saves).
      {"Divergencia entre Chave de Acesso e Informação Digitada na Nota: \r\n   Número inválido\r\nPor Favor Corrija a "
       "Informação e Tente Novamente!",
       [chaveErrada](NotaEntradaRegistro& t) {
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
         t.C("ID_MODELO_DOCUMENTO_EFD").SetAsFloat(2);
         t.C("CODIGO_MODELO_DOCUMENTO").SetAsString("57");
         t.C("DESTINO_FRETE").SetAsFloat(1);
       }},
  };
  for (const Caso& k : casos) {
    Nova();
    D().ErroChaveAcessoSefaz.clear();
    D().vNFE_Produtor_Rural = 0;
    k.quebra(*this);
    Espera(k.mensagem);
    EXPECT_THROW(D().Grava(), ui::EAbort) << k.mensagem;
    EXPECT_EQ(Notas(), 0) << k.mensagem;
    Q().Cancel();
  }
  EXPECT_EQ(messages->Pending(), 0u);
}

TEST_F(NotaEntradaRegistro, SeriesOfTheProducerRangeAndAKeyThatAgreesPass) {
  for (const char* serie : {"920", "969"}) {
    Nova();
    D().vNFE_Produtor_Rural = 1;
    C("SERIE").SetAsString(serie);
    C("NOTA_ENTRADA").SetAsFloat(serie[1] == '2' ? 1 : 2);
    D().Grava();
  }
  D().vNFE_Produtor_Rural = 0;
  Nova();
  Eletronica();
  D().Grava();
  EXPECT_EQ(Notas(), 3);
  EXPECT_EQ(Valor("SELECT CHAVE_ACESSO_NFE FROM TALVO_MAT.NOTA_ENTRADA WHERE NUMERO_NOTA = 500").AsString(),
            Chave(500, 1, hoje));
  // A model that is not electronic loses the key typed.
  Nova();
  C("NOTA_ENTRADA").SetAsFloat(600);
  C("CHAVE_ACESSO_NFE").SetAsString("999");
  D().Grava();
  EXPECT_TRUE(Valor("SELECT CHAVE_ACESSO_NFE FROM TALVO_MAT.NOTA_ENTRADA WHERE NUMERO_NOTA = 600").IsNull());
}

// The same supplier, number and series in a kind that differs in letter case asks; No writes
// nothing, Yes saves.
TEST_F(NotaEntradaRegistro, AKindDifferingOnlyInCaseAsksBeforeSaving) {
  Insere({.seq = 1, .numero = 500, .especie = "nfe"});
  const std::string pergunta =
      "Já existe uma Nota Fiscal lançada com os dados informados, divergindo apenas caracteres em maiúsculo ou "
      "minúsculo no campo \"Espécie\".\nDeseja realmente gravar essa Nota Fiscal?";
  Nova();
  C("ESPECIE").SetAsString("NFE");
  Espera(pergunta, ui::mrNo);
  EXPECT_THROW(D().Grava(), ui::EAbort);
  EXPECT_EQ(Notas(), 1);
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
  Q().Insert();
  D().HabilitaFornecedorOuCliente(1);
  C("CODIGO_CLIENTE").SetAsFloat(20);
  C("SEQUENCIAL_CATEGORIA_ENTRADA").SetAsFloat(2);
  C("IMPRIME_NOTA").SetAsFloat(1);
  C("CODIGO_MODELO_DOCUMENTO").SetAsString("01");
  C("SERIE").SetAsString("1");
  C("ESPECIE").SetAsString("NF");
  D().Grava();
  EXPECT_EQ(Valor("SELECT MAX(NUMERO_NOTA) FROM TALVO_MAT.NOTA_ENTRADA").AsInteger(), 42);
  EXPECT_EQ(Valor("SELECT ORIGEM FROM TALVO_MAT.NOTA_ENTRADA WHERE NUMERO_NOTA = 42").AsString(), "D");

  Q().Insert();
  D().HabilitaFornecedorOuCliente(1);
  C("CODIGO_CLIENTE").SetAsFloat(20);
  C("SEQUENCIAL_CATEGORIA_ENTRADA").SetAsFloat(5);
  C("NOME_CATEGORIA").SetAsString("Complemento de devolução");
  C("CODIGO_MODELO_DOCUMENTO").SetAsString("01");
  C("NOTA_ENTRADA").SetAsFloat(70);
  C("SERIE").SetAsString("1");
  C("NOTA_COMPLEMENTO").SetAsFloat(999);
  C("SERIE_COMPLEMENTO").SetAsString("1");
  D().Grava();
  Q().Edit();
  C("SITUACAO").SetAsString("F");
  EsperaCaixa("A categoria Informada (Complemento de devolução) é do tipo \"Nota de Complemento\" e necessita da NF de "
              "Origem. \nA NF informada (999-1) não existe.",
              ".:: Advertência ::.");
  EXPECT_THROW(D().Grava(), ui::EAbort);
  EXPECT_EQ(Valor("SELECT SITUACAO FROM TALVO_MAT.NOTA_ENTRADA WHERE NUMERO_NOTA = 70").AsString(), "A");
}

// The walk to the root of a chain of complements ends on the first invoice, also when the chain
// comes back to an invoice already visited.
TEST_F(NotaEntradaRegistro, TheOriginOfAComplementIsTheRootOfItsChain) {
  Insere({.seq = 1, .numero = 10});
  Insere({.seq = 2, .numero = 11});
  Insere({.seq = 3, .numero = 12});
  Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET SERIE_COMPLEMENTO = '1', NOTA_COMPLEMENTO = NUMERO_NOTA - 1"
      " WHERE SEQUENCIAL_NOTA_ENTRADA IN (2, 3)");
  Lista();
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
  EXPECT_EQ(lista->BuscaNFOrigem(r).sequencial_nota_entrada, 1);
}

TEST_F(NotaEntradaRegistro, AnInvoiceWithADeliveredPurchaseOrderIsNotDeleted) {
  Insere({.seq = 1});
  Insere({.seq = 2});
  Sql("INSERT INTO TALVO_MAT.ORDEM_COMPRA (ID_ORDEM_COMPRA, CODIGO_EMPRESA, DATA_EMISSAO) VALUES (7, 1, :d)",
      {db::Param{"d", db::Value(hoje), true}});
  Sql("INSERT INTO TALVO_MAT.ORDEM_COMPRA_ENTREGUE (ID_ORDEM_COMPRA_ENTREGUE, ID_ORDEM_COMPRA, SEQUENCIAL_NOTA_ENTRADA)"
      " VALUES (1, 7, 1)");
  Lista();
  ASSERT_TRUE(Q().Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(1)));
  Espera("Deseja excluir registro?", ui::mrYes);
  Espera("NÃO FOI POSSÍVEL EXCLUIR A NOTA PORQUE POSSUI ORDEM DE COMPRA. EXCLUA A ORDEM DE COMPRA ANTES DE EXCLUIR A "
         "NOTA");
  EXPECT_THROW(lista->B_ExcluiClick(lista->B_Exclui), ui::EAbort);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 1"), 1);
  ASSERT_TRUE(Q().Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(2)));
  Espera("Deseja excluir registro?", ui::mrYes);
  lista->B_ExcluiClick(lista->B_Exclui);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 2"), 0);
}

}  // namespace
}  // namespace nota_entrada_teste
