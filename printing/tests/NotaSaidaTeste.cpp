/*
 * Builds the database rows, the print registrations, the form and the print capture that
 * outgoing-invoice layout tests share. SetUp fills the tables from the master data down to the
 * titles, then registers the exports and layouts and starts the capture; TearDown undoes the last
 * part in reverse. A test calls Abre to get the form, picks invoices through the IN list or the
 * grid, prints, and then reads the pages with Linha and the stored state with the small query
 * helpers. The form is also held in the global F_Nota_Faturada, so both pointers must be set and
 * cleared together.
 */
#include "printing/tests/NotaSaidaTeste.h"

#include <iterator>

#include "database/packages/Faturamento.h"
#include "foundation/LayoutsImpressao.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Texto.h"
#include "platform/ui/Application.h"
#include "printing/U_ImpressaoNotaSaidaVessaro.h"

namespace nota_saida_teste {

namespace {

// billingpatch's seven outgoing-invoice exports, as its export table hands them over.
#define EXPORTA(nome, rotina) \
  void nome(void* p) { ImprimeLayout(#rotina, TipoImpressao::NotaSaida, p); }
// Each line defines a function that hands its layout's name, as text, to ImprimeLayout, so the
// layout is found by name at the time of the call. Export and layout names do not always match:
// ex_impressao_nota_saida_talpeda runs ImprimeNotaSaidaVessaroTalpeda.
EXPORTA(ex_impressao_nota_saida_vessaro, ImprimeNotaSaidaVessaro)
EXPORTA(ex_impressao_nota_saida_vessaro_selbra, ImprimeNotaSaidaVessaroSelbra)
EXPORTA(ex_impressao_nota_saida_vessaro_dunqui, ImprimeNotaSaidaVessaroDunqui)
EXPORTA(ex_impressao_nota_saida_vessaro_continuo, ImprimeNotaSaidaVessaroContinuo)
EXPORTA(ex_impressao_nota_saida_talpeda, ImprimeNotaSaidaVessaroTalpeda)
EXPORTA(ex_impressao_nota_saida_vessaro_morvilo, ImprimeNotaSaidaVessaroMorvilo)
EXPORTA(ex_ImpressaoNotaSaidaSolamira, ImprimeNotaSaidaSolamira)
#undef EXPORTA

#define LINHA(nome, rotina) {#nome, TipoImpressao::NotaSaida, #rotina, &nome, nullptr}
const ExportacaoImpressao kExportacoes[] = {
    LINHA(ex_impressao_nota_saida_vessaro, ImprimeNotaSaidaVessaro),
    LINHA(ex_impressao_nota_saida_vessaro_selbra, ImprimeNotaSaidaVessaroSelbra),
    LINHA(ex_impressao_nota_saida_vessaro_dunqui, ImprimeNotaSaidaVessaroDunqui),
    LINHA(ex_impressao_nota_saida_vessaro_continuo, ImprimeNotaSaidaVessaroContinuo),
    LINHA(ex_impressao_nota_saida_talpeda, ImprimeNotaSaidaVessaroTalpeda),
    LINHA(ex_impressao_nota_saida_vessaro_morvilo, ImprimeNotaSaidaVessaroMorvilo),
    LINHA(ex_ImpressaoNotaSaidaSolamira, ImprimeNotaSaidaSolamira),
};
#undef LINHA

}  // namespace

// Tests rely on the exact keys and amounts stored here, so a change to a row can shift golden
// pages and expected numbers. The amounts also agree with each other: items add up to the
// invoice's products, and the titles add up to its total.
void NotaSaidaTeste::SetUp() {
  LadoFaturamentoTeste::SetUp();
  // The statements run in the order listed, with a row placed after those it refers to: ICMS
  // groups and fiscal classes before products, the driver before the load list. Company 1 has last
  // used number 4212, so its next is 4213. ICMS group 1 carries a remark and group 2 none, which
  // gives tests both cases.
  for (const char* s : {
           "INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE, CODIGO_PAIS, CNPJ, CIDADE, UF, SIF)"
           " VALUES (1, 'FRIGORIFICO TALVO LTDA', 'FRIG', 55, '11222333000181', 'CAMPO GRANDE', 'MS', '1234')",
           "INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE, CODIGO_PAIS, UF, SIF)"
           " VALUES (4, 'FRIGORIFICO SELBRA', 'FRIG', 55, 'GO', '4444')",
           "INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE, CODIGO_PAIS, UF, SIF)"
           " VALUES (5, 'FRIGORIFICO DUNQUI', 'FRIG', 55, 'PR', '5555')",
           "INSERT INTO TALVO.CONFIG_TALVO (CONTROLA_FORMULARIO, IMPRIME_NOTA_SAIDA, FORMA_FATURAMENTO, TABELA_PAUTA)"
           " VALUES (0, 'ex_impressao_nota_saida_vessaro', 'R', 7)",
           "INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_NFE, IDENTIFICACAO_AMBIENTE_NFE,"
           " TRAVAR_FAT_VALOR_DIVERGENTE, IMPRIME_FRETE_NOTA, PERCENTUAL_BASE) VALUES (1, 0, 1, 0, 1, 0)",
           "INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_NFE, IMPRIME_FRETE_NOTA, PERCENTUAL_BASE)"
           " VALUES (4, 0, 0, 0)",
           "INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_NFE, IMPRIME_FRETE_NOTA, PERCENTUAL_BASE)"
           " VALUES (5, 0, 0, 0)",
           "INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, SERIE, ESPECIE, OPERACAO,"
           " VALIDA_SUFRAMA) VALUES (1, 'VENDA', '1', 'NF', 'V', 1)",
           "INSERT INTO TALVO_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME)"
           " VALUES ('6101', 'VENDA DE PRODUCAO DO ESTABELECIMENTO FORA DO ESTADO')",
           "INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, TIPO_PESSOA, CGC, INSCRICAO_ESTADUAL,"
           " ENDERECO, NUMERO, BAIRRO, CEP, CIDADE, UF, FONE)"
           " VALUES (100, 'ACOUGUE CENTRAL LTDA', 'J', '12345678000190', '110042490114', 'RUA DAS FLORES', '120',"
           " 'CENTRO', '01001000', 'SAO PAULO', 'SP', '1133334444')",
           "INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, TIPO_PESSOA, CGC, INSCRICAO_ESTADUAL,"
           " ENDERECO, BAIRRO, CEP, CIDADE, UF, SUFRAMA, DATA_VALIDADE_SUFRAMA)"
           " VALUES (200, 'MERCADO MANAUS LTDA', 'J', '98765432000155', '053012345', 'AV. DO PORTO 55',"
           " 'DISTRITO', '69000000', 'MANAUS', 'AM', '200123456', TO_DATE('31/12/2026', 'DD/MM/YYYY'))",
           "INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, TIPO_PESSOA, ENDERECO, CIDADE, UF)"
           " VALUES (300, 'CARNES DEL SUR SA', 'E', 'AV. LIBERTADOR 900', 'ASUNCION', 'EX')",
           "INSERT INTO TALVO_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, ENDERECO, CIDADE, UF, CGC,"
           " INSCRICAO_ESTADUAL, ALIQUOTA_FRETE) VALUES (1, 'TRANSPORTES RAPIDO LTDA', 'ROD. BR 163 KM 5',"
           " 'CAMPO GRANDE', 'MS', '55666777000188', '283000111', 12)",
           "INSERT INTO TALVO_RH.FUNCIONARIO (ID_FUNCIONARIO, CODIGO_FUNCIONARIO, NOME) VALUES (55, 55, 'JOSE DA SILVA')",
           "INSERT INTO TALVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, PLACA_VEICULO, NUMERO_LACRE,"
           " CODIGO_MOTORISTA) VALUES (1, 1, 'ABC1D23', '778899', 55)",
           "INSERT INTO TALVO_VEN.GRUPO_ICMS (SEQUENCIAL_GRUPO_ICMS, DESCRICAO, OBSERVACAO)"
           " VALUES (1, 'CARNES', 'ICMS DIFERIDO CONFORME ART. 12 DO RICMS')",
           "INSERT INTO TALVO_VEN.GRUPO_ICMS (SEQUENCIAL_GRUPO_ICMS, DESCRICAO) VALUES (2, 'SEM OBSERVACAO')",
           "INSERT INTO TALVO_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM, CODIGO_CLASSIFICACAO)"
           " VALUES (1, '02013000', 'A')",
           "INSERT INTO TALVO_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM, CODIGO_CLASSIFICACAO)"
           " VALUES (2, '02062990', 'B')",
           "INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, UNIDADE_MEDIDA,"
           " ID_CLASSIFICACAO_FISCAL, SEQUENCIAL_GRUPO_ICMS, TIPO_FRETE)"
           " VALUES (1, '1010', 'PICANHA BOVINA RESFRIADA', 'KG', 1, 1, 'C')",
           "INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, UNIDADE_MEDIDA,"
           " ID_CLASSIFICACAO_FISCAL, SEQUENCIAL_GRUPO_ICMS, TIPO_FRETE)"
           " VALUES (2, '2020', 'FIGADO BOVINO CONGELADO CX', 'CX', 2, 1, 'C')",
           "INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, UNIDADE_MEDIDA,"
           " ID_CLASSIFICACAO_FISCAL, SEQUENCIAL_GRUPO_ICMS, TIPO_FRETE)"
           " VALUES (3, '3030', 'MIUDO BOVINO', 'KG', 1, 2, 'C')",
           "INSERT INTO TALVO_VEN.ITEM_TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO)"
           " VALUES (7, 1, 45.9)",
           "INSERT INTO TALVO_VEN.ITEM_TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO)"
           " VALUES (7, 2, 1.5)",
           "INSERT INTO TALVO_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (1, 4212)",
           "INSERT INTO TALVO_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (4, 800)",
           "INSERT INTO TALVO_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (5, 900)",
       })
    Sql(s);

  // Orders and invoices: 101 the firm client, 102 SUFRAMA, 103 foreign.
  struct Nota {
    // Key order and number order differ on purpose of the data: 102 holds 501 and 101 holds 502,
    // so a print in number order starts with 102. The total of 101 is 2650 products + 150 freight
    // - 5 discount = 2795; the discount row is inserted further down.
    int chave, pedido, cliente, numero;
    double produtos, frete, total;
    const char* observacao;
  } notas[] = {
      {101, 11, 100, 502, 2650, 150, 2795, "ENTREGAR NA DOCA 3 ATE AS 10H.\rCONFERIR TEMPERATURA NA RECEPCAO."},
      {102, 12, 200, 501, 1250, 0, 1250, nullptr},
      {103, 13, 300, 503, 500, 0, 500, nullptr},
  };
  // The order goes in before the invoice and the load-list item that point to it. Order numbers
  // are 7000 plus the key, so order 11 is number 7011.
  for (const Nota& n : notas) {
    Sql("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE,"
        " SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_ROMANEIO) VALUES (:p, 1, :np, :c, 1, 1)",
        {{"p", n.pedido}, {"np", 7000 + n.pedido}, {"c", n.cliente}});
    // The invoices start in state 'G', each with a provisional number already stored. A missing
    // remark is bound as null rather than as text.
    Sql("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE,"
        " SITUACAO, SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO,"
        " SEQUENCIAL_TRANSPORTADORA, TIPO_FRETE, CODIGO_NATUREZA_OPERACAO, DATA_EMISSAO, DATA_SAIDA,"
        " TOTAL_PRODUTOS, VALOR_FRETE, VALOR_TOTAL, PESO_LIQUIDO, PESO_BRUTO, QUANTIDADE_VOLUMES, ESPECIE_VOLUMES,"
        " MARCA, OBSERVACOES_CORPO, ALIQUOTA_FRETE)"
        " VALUES (:n, 1, :numero, '1', 'NF', 'G', 1, :p, :c, 1, 1, 'C', '6101', TO_DATE('16/03/2026', 'DD/MM/YYYY'),"
        " TO_DATE('17/03/2026', 'DD/MM/YYYY'), :produtos, :frete, :total, 150, 162.5, 12, 'CAIXAS', 'TALVO', :obs,"
        " 12)",
        {{"n", n.chave}, {"numero", n.numero}, {"p", n.pedido}, {"c", n.cliente}, {"produtos", n.produtos},
         {"frete", n.frete}, {"total", n.total}, {"obs", n.observacao ? db::Value(n.observacao) : db::Value()}});
    // Its load-list item, through which the list-kind forms reach the order.
    Sql("INSERT INTO TALVO_VEN.ITEM_ROMANEIO (ID_ITEM_ROMANEIO, SEQUENCIAL_ROMANEIO, SEQUENCIAL_NOTA_SAIDA,"
        " SEQUENCIAL_PEDIDO, TIPO_ITEM) VALUES (:n, 1, :n, :p, 'GE')",
        {{"n", n.chave}, {"p", n.pedido}});
  }
  // Items: product, price, weight, ICMS base, rate and tax.
  struct Item {
    // Type "P" lines are valued by weight and the "U" line by quantity. For invoice 101 that is
    // 100 x 12.5 = 1250 plus 2 x 700 = 1400, together the 2650 of its header; at 12 per cent the
    // tax is 150 and 168.
    int id, nota, produto;
    double peso, preco, base, aliquota, icms;
    const char* tipoUnidade;
    double quantidade;
  } itens[] = {
      {1, 101, 1, 100, 12.5, 1250, 12, 150, "P", 8},
      {2, 101, 2, 2, 700, 1400, 12, 168, "U", 2},
      {3, 102, 1, 100, 12.5, 1250, 0, 0, "P", 8},
      {4, 103, 3, 50, 10, 0, 0, 0, "P", 4},
  };
  for (const Item& i : itens)
    Sql("INSERT INTO TALVO_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO,"
        " CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA, TIPO_UNIDADE_MEDIDA, QUANTIDADE, PESO, VALOR_UNITARIO,"
        " BASE_CALCULO_ICMS, ALIQUOTA_ICMS, VALOR_ICMS)"
        " VALUES (:id, :n, :p, '6101', '000', :t, :q, :peso, :preco, :base, :aliq, :icms)",
        {{"id", i.id}, {"n", i.nota}, {"p", i.produto}, {"t", i.tipoUnidade}, {"q", i.quantidade}, {"peso", i.peso},
         {"preco", i.preco}, {"base", i.base}, {"aliq", i.aliquota}, {"icms", i.icms}});
  // Called once all items are stored, because it works from the invoices found in the database at
  // that moment.
  TributaNotas();
  // This is the 5 missing from the total of invoice 101; 5 of 2650 is about 0.19 per cent.
  Sql("INSERT INTO TALVO_MAT.NOTA_SAIDA_DESCONTO (ID_NOTA_SAIDA_DESCONTO, SEQUENCIAL_NOTA_SAIDA, VALOR, TIPO_DESCONTO,"
      " PERCENTUAL) VALUES (1, 101, 5, 'PR', 0.19)");
  // Two instalments of order 11, numbered after the provisional invoice number.
  for (int t = 1; t <= 2; ++t) {
    // Each instalment is half of 2795. They fall due 28 and 56 days after the issue date, on
    // 13/04/2026 and 11/05/2026.
    Sql("INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, VALOR,"
        " DATA_VENCIMENTO) VALUES (:t, 1, :num, 1397.5, TO_DATE('16/03/2026', 'DD/MM/YYYY') + 28 * :t)",
        {{"t", t}, {"num", "502-" + std::to_string(t)}});
    // Ties each title to order 11 and invoice 101. The other two invoices have no titles.
    Sql("INSERT INTO TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO_TITULO_RECEB,"
        " SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA_SAIDA) VALUES (:t, :t, 11, 101)",
        {{"t", t}});
  }
  // All invoices above belong to company 1, so the session is set to that company before any test
  // prints.
  Sql("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(1); END;");

  // TearDown takes these entries out again by name, so the registrations last no longer than the
  // test.
  RegistraExportacoesImpressao(kExportacoes, std::size(kExportacoes));
  RegistraLayoutsNotaSaida();
  captura = std::make_unique<print::Captura>();
}

// Works backwards through SetUp: capture, form, registrations and finally the base.
void NotaSaidaTeste::TearDown() {
  captura.reset();
  // The form exists only if the test called Abre, hence the check. The global points to the same
  // object and is cleared as well, or it would be left dangling for the next test.
  if (form) ui::Free(form);
  form = nullptr;
  F_Nota_Faturada = nullptr;
  // One table row serves both removals, the export under its own name and the layout under its
  // routine name. A fixture that registers a further layout has to remove it itself.
  for (const auto& e : kExportacoes) {
    RemoveExportacaoImpressao(e.nome);
    RemoveLayoutImpressao(e.rotina);
  }
  LadoFaturamentoTeste::TearDown();
}

// Creates the form on the first call and reuses it afterwards, so a test may call it again between
// prints. The returned reference is good until TearDown frees the form.
TF_Nota_Faturada& NotaSaidaTeste::Abre() {
  if (!form) {
    form = ui::Form::Create<TF_Nota_Faturada>(app.get());
    F_Nota_Faturada = form;
  }
  // Load list 1 is the one that every fixture invoice, and every invoice made by NotaComItens,
  // belongs to.
  form->MostraRomaneio(1);
  // The exit time is the server's clock: fixed here so pages compare.
  form->sql_impressao =
      SubstituiTexto(form->sql_impressao, "TO_CHAR(SYSDATE, 'HH24:MI:SS') HORA_SAIDA", "'08:15:00' HORA_SAIDA");
  return *form;
}

// Clears list 0 before filling it, so the selection is exactly the given keys and nothing is left
// from an earlier call. An empty vector just clears the list.
void NotaSaidaTeste::Seleciona(const std::vector<int>& chaves) {
  LimpaClausulaIn(0);
  for (int k : chaves) InsereClausulaIn(0, TVariant::Float(k));
}

// Needs Abre first, since it uses the form's grid and query.
void NotaSaidaTeste::MarcaNaGrade(const std::vector<int>& chaves) {
  form->DBGrid1->ClearSelection();
  for (int k : chaves) {
    // Locate moves the query to the invoice's row, and the next call marks whichever row is
    // current, so the two must stay in this order. A key that is not found is reported with its
    // value and the loop goes on.
    EXPECT_TRUE(form->Q_Nota_Fiscal.Locate("SEQUENCIAL_NOTA_SAIDA", db::Value(k))) << k;
    form->DBGrid1->SetCurrentRowSelected(true);
  }
}

// Adds an invoice of any length for page-change tests, always for client 100 on load list 1. The
// key serves as order, invoice and load-list item id at once, so it must be unused in all three
// tables. Products are worth 10 each: 17 of them with no freight give a total of 170.
void NotaSaidaTeste::NotaComItens(int chave, int numero, int produtos, double frete) {
  Sql("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE,"
      " SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_ROMANEIO) VALUES (:p, 1, :p, 100, 1, 1)",
      {{"p", chave}});
  Sql("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE, SITUACAO,"
      " SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO, DATA_EMISSAO,"
      " TOTAL_PRODUTOS, VALOR_FRETE, VALOR_TOTAL)"
      " VALUES (:n, 1, :numero, '1', 'NF', 'G', 1, :n, 100, 1, TO_DATE('16/03/2026', 'DD/MM/YYYY'), :t, :f, :t + :f)",
      {{"n", chave}, {"numero", numero}, {"t", produtos * 10.0}, {"f", frete}});
  // Its load-list item, through which the list-kind forms reach the order.
  Sql("INSERT INTO TALVO_VEN.ITEM_ROMANEIO (ID_ITEM_ROMANEIO, SEQUENCIAL_ROMANEIO, SEQUENCIAL_NOTA_SAIDA,"
      " SEQUENCIAL_PEDIDO, TIPO_ITEM) VALUES (:n, 1, :n, :n, 'GE')",
      {{"n", chave}});
  for (int i = 1; i <= produtos; ++i) {
    // Key 130 gives products 14001, 14002 and so on, well clear of the fixture's 1 to 3. Each key
    // has room for 100 products; a 101st under key 130 would be 14101, the first of key 131.
    const int produto = 1000 + chave * 100 + i;
    Sql("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, UNIDADE_MEDIDA,"
        " SEQUENCIAL_GRUPO_ICMS) VALUES (:p, :c, :d, 'KG', 2)",
        {{"p", produto}, {"c", std::to_string(produto)}, {"d", "PRODUTO " + std::to_string(i)}});
    // The product number doubles as the item's id. As a type "P" line it counts weight 1 x price
    // 10, which matches the header's 10 per product.
    Sql("INSERT INTO TALVO_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO,"
        " TIPO_UNIDADE_MEDIDA, QUANTIDADE, PESO, VALOR_UNITARIO, ALIQUOTA_ICMS) VALUES (:p, :n, :p, 'P', 1, 1, 10, 12)",
        {{"p", produto}, {"n", chave}});
  }
  // Goes over all stored invoices again, not only the new one, so the step must bear being
  // repeated on the same invoice.
  TributaNotas();
}

// The keys are all read before the first call, so the loop that reworks the invoices does not run
// while rows are still being fetched from the same table on the same session. Sorting by key keeps
// the order of the work the same on every run.
void NotaSaidaTeste::TributaNotas() {
  std::vector<db::Value> notas;
  auto st = session_->Prepare("SELECT SEQUENCIAL_NOTA_SAIDA FROM TALVO_MAT.NOTA_SAIDA ORDER BY 1");
  while (st.Step()) notas.push_back(st.Column(0));
  for (const db::Value& n : notas) database::packages::RefazLinhasIcms(*session_, n);
}

std::string NotaSaidaTeste::Situacao(int chave) {
  return session_->QueryValue("SELECT SITUACAO FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :k", {{"k", chave}})
      .AsString();
}

// Handed back as a db::Value, which leaves the conversion to the caller; the number checks compare
// it with AsFloat.
db::Value NotaSaidaTeste::Numero(int chave) {
  return session_->QueryValue("SELECT NOTA_SAIDA FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :k",
                              {{"k", chave}});
}

// Gives the last number used by the company, so an invoice printed next takes this plus one,
// except where a number is passed over.
double NotaSaidaTeste::Sequencia(int empresa) {
  return session_
      ->QueryValue("SELECT SEQUENCIA_NOTA FROM TALVO_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = :e",
                   {{"e", empresa}})
      .AsFloat();
}

// Returns the numbers of all titles in the table, whatever their invoice, in key order, so the
// first instalment comes before the second. It reads through the module's Database1, where the
// helpers above use session_.
std::vector<std::string> NotaSaidaTeste::Titulos() {
  std::vector<std::string> out;
  db::Query q(&module_.Database1);
  q.SQL().SetText("SELECT NUMERO_TITULO FROM TALVO_FIN.TITULO_RECEBER ORDER BY SEQUENCIAL_TITULO_RECEBER");
  q.Open();
  for (; !q.Eof(); q.Next()) out.push_back(q.Fields(0).AsString());
  return out;
}

// Jobs count from 0 and pages from 1, while the line number goes to Texto as given. A job or page
// that was not captured makes at() throw, and page 0 does too, since -1 turns into a huge index.
std::string NotaSaidaTeste::Linha(size_t trabalho, int pagina, int linha) {
  const auto& t = captura->Trabalhos().at(trabalho);
  return t.paginas.at(static_cast<size_t>(pagina - 1)).Texto(linha);
}

}  // namespace nota_saida_teste
