/*
 * Supplies the database rows, the registered exports and the forms on which the slip and duplicate
 * tests run. SetUp writes the rows first, then selects the company and registers the exports, and
 * starts capturing jobs last. Dialogo and Lista create the two forms and publish them in their
 * global pointers, and SelecionaNotas works on the dialog, so Dialogo must be called before it.
 * Tests print through these forms and then read the outcome from the captured jobs or, through the
 * small queries at the end, from the title rows. TearDown frees the forms while the base fixture
 * is still up.
 */
#include "printing/tests/CobrancaTeste.h"

#include <iterator>

#include "foundation/LayoutsImpressao.h"
#include "foundation/U_TALVO.h"
#include "printing/U_ImpressaoDuplicata.h"
#include "printing/U_ImpressaoDuplicataMatricial.h"
#include "printing/U_ImprimeBoletosNotaSaida.h"

namespace cobranca_teste {

namespace {

// billingpatch's slip and duplicate exports, as its export table hands them over.
#define EXPORTA2(nome, tipo, rotina) \
  void nome(void* a, void* b) { ImprimeLayout(#rotina, TipoImpressao::tipo, a, b); }
// Duplicate exports take one argument and have a fixed kind, so the macro needs just the two
// names.
#define EXPORTA1(nome, rotina) \
  void nome(void* a) { ImprimeLayout(#rotina, TipoImpressao::Duplicata, a); }
// Expands to a function calling ImprimeLayout("ImprimeBoletoOstreva",
// TipoImpressao::BoletoCliente, a, b). The routine name travels as text, so a spelling that
// differs from the registered layout still compiles and shows up only when printing.
EXPORTA2(ex_impressao_boleto_ostreva, BoletoCliente, ImprimeBoletoOstreva)
EXPORTA2(ex_imprime_boletos_nota_saida_banco_do_brasil, BoletosBanco, ImprimeBoletosNotaSaidaBancoDoBrasil)
EXPORTA2(ex_imprime_boletos_nota_saida_bradesco, BoletosBanco, ImprimeBoletosNotaSaidaBradesco)
EXPORTA2(ex_imprime_boletos_nota_saida_credinosp, BoletosBanco, ImprimeBoletosNotaSaidaCredinosp)
EXPORTA2(ex_imprime_boletos_nota_saida_real, BoletosBanco, ImprimeBoletosNotaSaidaReal)
EXPORTA1(ex_impressao_duplicata_dranvik, ImprimeDuplicataDranvik)
EXPORTA1(ex_impressao_duplicata_bralmira, ImprimeDuplicataBralmira)
EXPORTA1(ex_impressao_duplicata_gualtero, ImprimeDuplicataGualtero)
EXPORTA1(ex_impressao_duplicata_pastrilo, ImprimeDuplicataPastrilo)
EXPORTA1(ex_impressao_duplicata_ostreva, ImprimeDuplicataOstreva)
#undef EXPORTA1
#undef EXPORTA2

#define LINHA2(nome, tipo, rotina) {#nome, TipoImpressao::tipo, #rotina, nullptr, &nome}
#define LINHA1(nome, rotina) {#nome, TipoImpressao::Duplicata, #rotina, &nome, nullptr}
const ExportacaoImpressao kExportacoes[] = {
    LINHA2(ex_impressao_boleto_ostreva, BoletoCliente, ImprimeBoletoOstreva),
    LINHA2(ex_imprime_boletos_nota_saida_banco_do_brasil, BoletosBanco, ImprimeBoletosNotaSaidaBancoDoBrasil),
    LINHA2(ex_imprime_boletos_nota_saida_bradesco, BoletosBanco, ImprimeBoletosNotaSaidaBradesco),
    LINHA2(ex_imprime_boletos_nota_saida_credinosp, BoletosBanco, ImprimeBoletosNotaSaidaCredinosp),
    LINHA2(ex_imprime_boletos_nota_saida_real, BoletosBanco, ImprimeBoletosNotaSaidaReal),
    LINHA1(ex_impressao_duplicata_dranvik, ImprimeDuplicataDranvik),
    LINHA1(ex_impressao_duplicata_bralmira, ImprimeDuplicataBralmira),
    LINHA1(ex_impressao_duplicata_gualtero, ImprimeDuplicataGualtero),
    LINHA1(ex_impressao_duplicata_pastrilo, ImprimeDuplicataPastrilo),
    LINHA1(ex_impressao_duplicata_ostreva, ImprimeDuplicataOstreva),
};
#undef LINHA1
#undef LINHA2

}  // namespace

// Export names and layouts are registered separately: the configuration names an export, and the
// export names its routine. Both are needed for a print to reach a layout. CobrancaDemo calls this
// too, without the rows inserted below.
void RegistraExportacoesCobranca() {
  RegistraExportacoesImpressao(kExportacoes, std::size(kExportacoes));
  RegistraLayoutsBoletosNotaSaida();
  RegistraLayoutsDuplicataArquivo();
  RegistraLayoutsDuplicataMatricial();
}

// Takes out the export names only; the layouts registered above stay in place.
void RemoveExportacoesCobranca() {
  for (const auto& e : kExportacoes) RemoveExportacaoImpressao(e.nome);
}

void CobrancaTeste::SetUp() {
  LadoFaturamentoTeste::SetUp();
  // Bank 341 has no slip procedure, unlike banks 1 and 237. Titles start under charge kind 1; kind
  // 2 is there for the duplicate tests, which move them to it. The duplicate export set here is a
  // starting value that those tests overwrite before each print.
  for (const char* s : {
           "INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE, CODIGO_PAIS, CNPJ, CIDADE, UF)"
           " VALUES (1, 'FRIGORIFICO TALVO', 'FRIG', 55, '11222333000181', 'CAMPO GRANDE', 'MS')",
           "INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE, CODIGO_PAIS, CNPJ)"
           " VALUES (2, 'COMERCIAL TALVO', 'OUTR', 55, '44555666000199')",
           "INSERT INTO TALVO.CONFIG_TALVO (CONTROLA_FORMULARIO, IMPRIME_DUPLICATA, FORMA_FATURAMENTO,"
           " CODIGO_COOPERATIVA) VALUES (0, 'ex_impressao_duplicata_dranvik', 'R', 0)",
           "INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_NFE, IDENTIFICACAO_AMBIENTE_NFE)"
           " VALUES (1, 0, 1)",
           "INSERT INTO TALVO_FIN.PARAMETROS (CODIGO_EMPRESA, IMPRIME_BOLETO_LASER) VALUES (1, 0)",
           "INSERT INTO TALVO_FIN.BANCO (CODIGO_BANCO, NOME, PROCEDURE_IMPRIME_BOLETO)"
           " VALUES (1, 'BANCO DO BRASIL', 'ex_imprime_boletos_nota_saida_banco_do_brasil')",
           "INSERT INTO TALVO_FIN.BANCO (CODIGO_BANCO, NOME, PROCEDURE_IMPRIME_BOLETO)"
           " VALUES (237, 'BRADESCO', 'ex_imprime_boletos_nota_saida_bradesco')",
           "INSERT INTO TALVO_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (341, 'ITAU')",
           "INSERT INTO TALVO_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, TIPO, CODIGO_BANCO, DESCRICAO,"
           " PERCENTUAL_MORA_DIARIA, VALOR_MINIMO, TAXA_ADICIONAL) VALUES (1, 'CO', 237, 'COBRANCA', 0.2, 0, 2.5)",
           "INSERT INTO TALVO_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, TIPO, CODIGO_BANCO, DESCRICAO)"
           " VALUES (2, 'CA', 237, 'CARTEIRA')",
           "INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, NOME_FANTAZIA, TIPO_PESSOA, CGC,"
           " INSCRICAO_ESTADUAL, ENDERECO, NUMERO, BAIRRO, CEP, CIDADE, UF, ENDERECO_COBRANCA, NUMERO_COBRANCA,"
           " BAIRRO_COBRANCA, CEP_COBRANCA, CIDADE_COBRANCA, UF_COBRANCA)"
           " VALUES (100, 'ACOUGUE CENTRAL LTDA', 'ACOUGUE CENTRAL', 'J', '12345678000195', '283000111',"
           " 'RUA DAS FLORES', '10', 'CENTRO', '79002000', 'CAMPO GRANDE', 'MS', 'AV. AFONSO PENA', '2000',"
           " 'AMAMBAI', '79005000', 'CAMPO GRANDE', 'MS')",
           "INSERT INTO TALVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (1, 1)",
           "INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, SERIE, ESPECIE, OPERACAO)"
           " VALUES (1, 'VENDA', '1', 'NF', 'V')",
       })
    Sql(s);
  // Invoices 101 and 102 of orders 11 and 12, two titles each.
  for (int i = 0; i < 2; ++i) {
    // The order's key and its number are the same value, 11 or 12, and both orders carry
    // representative 7.
    Sql("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE,"
        " SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_ROMANEIO, ID_ESPECIE_COBRANCA, CODIGO_REPRESENTANTE)"
        " VALUES (:p, 1, :p, 100, 1, 1, 1, 7)",
        {{"p", 11 + i}});
    // The invoice's key (101, 102) and its printed number (501, 502) differ, so a layout that
    // confuses the two is noticed.
    Sql("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE,"
        " SITUACAO, SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO, VALOR_TOTAL,"
        " DATA_EMISSAO) VALUES (:n, 1, :numero, '1', 'NF', 'I', 1, :p, 100, 1, 2000, TO_DATE('10/03/2026', 'DD/MM/YYYY'))",
        {{"n", 101 + i}, {"numero", 501 + i}, {"p", 11 + i}});
    for (int parcela = 1; parcela <= 2; ++parcela) {
      // Gives keys 1001 and 1002 for the first invoice and 1003 and 1004 for the second. The tests
      // use these numbers literally, so a change here reaches all of them.
      const int titulo = 1000 + i * 2 + parcela;
      // Title 1004 alone belongs to bank 1, which gives invoice 102 titles of two banks.
      const int bancoTitulo = (i == 1 && parcela == 2) ? 1 : 237;
      // Instalments fall due 30 and 60 days after 10/03/2026, that is on 09/04/2026 and
      // 09/05/2026. The discount date, 05/04/2026, lies before both. Both status columns start at
      // 'G', the value the tests expect to see unchanged when nothing was printed.
      Sql("INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO,"
          " CODIGO_CLIENTE, SEQUENCIAL_NOTA_SAIDA, ID_ESPECIE_COBRANCA, CODIGO_BANCO, DATA_EMISSAO, DATA_VENCIMENTO,"
          " DATA_VENCIMENTO_ORIGINAL, VALOR, DESCONTO, DATA_DESCONTO, MORA_DIARIA, SITUACAO, SITUACAO_DUPLICATA)"
          " VALUES (:t, 1, :num, 100, :n, 1, :b, TO_DATE('10/03/2026', 'DD/MM/YYYY'),"
          " TO_DATE('10/03/2026', 'DD/MM/YYYY') + 30 * :parcela, TO_DATE('10/03/2026', 'DD/MM/YYYY') + 30 * :parcela,"
          " 1000, 2, TO_DATE('05/04/2026', 'DD/MM/YYYY'), 0.67, 'G', 'G')",
          {{"t", titulo}, {"num", std::to_string(501 + i) + "-" + std::to_string(parcela)}, {"n", 101 + i},
           {"b", bancoTitulo}, {"parcela", parcela}});
      // Ties the title to its order and its invoice. A test that removes an invoice's titles has
      // to remove these rows as well.
      Sql("INSERT INTO TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO,"
          " SEQUENCIAL_NOTA_SAIDA) VALUES (:t, :p, :n)",
          {{"t", titulo}, {"p", 11 + i}, {"n", 101 + i}});
    }
  }
  // Set before a form opens its queries, so that they run for company 1.
  Sql("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(1); END;");
  RegistraExportacoesCobranca();
  captura = std::make_unique<print::Captura>();
}

// Safe to run when a test created neither form, since both pointers are then null. The globals are
// cleared together with the forms, because the next test would otherwise find pointers to freed
// objects.
void CobrancaTeste::TearDown() {
  captura.reset();
  if (dialogo) ui::Free(dialogo);
  dialogo = nullptr;
  F_Nota_Faturada_Detalhe_Impressao = nullptr;
  if (lista) ui::Free(lista);
  lista = nullptr;
  F_Nota_Faturada = nullptr;
  RemoveExportacoesCobranca();
  LadoFaturamentoTeste::TearDown();
}

// Builds a new dialog at each call and frees the one before, so a reference kept from an earlier
// call is no longer valid. Lista, in contrast, keeps its form.
TF_Nota_Faturada_Detalhe_Impressao& CobrancaTeste::Dialogo(double empresa) {
  if (dialogo) ui::Free(dialogo);
  dialogo = ui::Form::Create<TF_Nota_Faturada_Detalhe_Impressao>(app.get());
  F_Nota_Faturada_Detalhe_Impressao = dialogo;
  dialogo->Empresa = empresa;
  // The parameter has to be set before the query opens, because it selects the load list whose
  // invoices fill the grid.
  dialogo->Q_Nota.ParamByName("romaneio").SetAsFloat(1);
  dialogo->Q_Nota.Open();
  dialogo->DezeziDateTimeEdit1->SetEnabled(false);
  // Called by hand, as the dialog is not run modally here. It comes last so that it finds the
  // company set and the invoices loaded.
  dialogo->FormShow(nullptr);
  return *dialogo;
}

// Needs a dialog made by Dialogo. An empty list leaves nothing selected, and a number that is not
// in the load list is passed over without a failure.
void CobrancaTeste::SelecionaNotas(const std::vector<int>& notas) {
  dialogo->DBGrid1->ClearSelection();
  // Selection acts on the current row, so the query is moved through the invoices and a row is
  // marked while the cursor stands on it. For {102} the row of 101 is passed unmarked.
  for (dialogo->Q_Nota.First(); !dialogo->Q_Nota.Eof(); dialogo->Q_Nota.Next())
    for (int n : notas)
      if (dialogo->Q_Nota.FieldByName("SEQUENCIAL_NOTA_SAIDA").AsInteger() == n)
        dialogo->DBGrid1->SetCurrentRowSelected(true);
  // Returns from the end of the data to the first invoice, so later steps find a current row.
  dialogo->Q_Nota.First();
}

// The form is created once and reused, but the load list is shown again at each call. A test can
// thus change rows and call this once more before it prints.
TF_Nota_Faturada& CobrancaTeste::Lista() {
  if (!lista) {
    lista = ui::Form::Create<TF_Nota_Faturada>(app.get());
    F_Nota_Faturada = lista;
  }
  lista->MostraRomaneio(1);
  return *lista;
}

// A title without a bank number gives "-", so a test can tell a missing number by a plain
// comparison.
std::string CobrancaTeste::NossoNumero(int titulo) {
  return Valor("SELECT NVL(NUMERO_TITULO_BANCO, '-') FROM TALVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = " +
               std::to_string(titulo))
      .AsString();
}

std::string CobrancaTeste::Situacao(int titulo) {
  return Valor("SELECT SITUACAO FROM TALVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = " +
               std::to_string(titulo))
      .AsString();
}

// Reads a column separate from SITUACAO: this one goes from 'G' to 'I' when a duplicate is marked
// as printed.
std::string CobrancaTeste::SituacaoDuplicata(int titulo) {
  return Valor("SELECT SITUACAO_DUPLICATA FROM TALVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = " +
               std::to_string(titulo))
      .AsString();
}

}  // namespace cobranca_teste
