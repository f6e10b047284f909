/*
 * Builds the data and the recording hooks that the invoice printing tests run against. SetUp fills
 * the tables, then registers three exports and two layouts and swaps the NF-e factory for one that
 * records its calls. A print started on the form reaches a registered layout, which counts the
 * call on the running test and passes the form to the function the test supplied. The remaining
 * methods open the form, mark rows, and change or read the tables. The registries and factories
 * outlive a test, so TearDown has to undo what SetUp put there.
 */
#include "billing/tests/ImpressaoNotaTeste.h"

#include <iterator>

#include "platform/ui/Application.h"

namespace impressao {

namespace {

// The registered layouts capture nothing and find the running test through this pointer. It is set
// before they are registered and cleared after they are removed, which allows one fixture at a
// time.
ImpressaoNotaTeste* atual = nullptr;

// The plug-in's exports as the screens find them; here the three the tests name.
void ExportaKalumbo(void* p) { ImprimeLayout("ImprimeNotaSaidaKalumbo", TipoImpressao::NotaSaida, p); }
// SetUp registers no layout under this routine name, which gives the tests an export that exists
// but has nothing to run.
void ExportaBralmira(void* p) { ImprimeLayout("ImprimeNotaSaidaBralmira", TipoImpressao::NotaSaida, p); }
void ExportaDranvik(void* p) { ImprimeLayout("ImprimeDuplicataDranvik", TipoImpressao::Duplicata, p); }

// SetUp registers this table and TearDown walks it to remove each export and its layout, so a new
// row is cleaned up without further code. The first column is the name that CONFIG_TALVO refers
// to.
const ExportacaoImpressao kExportacoes[] = {
    {"ex_impressao_nota_saida_kalumbo", TipoImpressao::NotaSaida, "ImprimeNotaSaidaKalumbo", &ExportaKalumbo, nullptr},
    {"ex_impressao_nota_saida_bralmira", TipoImpressao::NotaSaida, "ImprimeNotaSaidaBralmira", &ExportaBralmira,
     nullptr},
    {"ex_impressao_duplicata_dranvik", TipoImpressao::Duplicata, "ImprimeDuplicataDranvik", &ExportaDranvik, nullptr},
};

}  // namespace

void ImpressaoNotaTeste::SetUp() {
  LadoFaturamentoTeste::SetUp();
  atual = this;
  // These rows fix the numbers the tests expect to be proposed: 700 in series 1 leads to 701, the
  // company 2 sequence 40 to 41, and the NF-e numbering 3000 to 3001.
  for (const char* s : {
           "INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE, CODIGO_PAIS, CNPJ, CIDADE, UF)"
           " VALUES (1, 'FRIGORIFICO TALVO', 'FRIG', 55, '11222333000181', 'CAMPO GRANDE', 'MS')",
           "INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE, CODIGO_PAIS, CNPJ)"
           " VALUES (2, 'COMERCIAL TALVO', 'OUTR', 55, '44555666000199')",
           "INSERT INTO TALVO.CONFIG_TALVO (CONTROLA_FORMULARIO, IMPRIME_NOTA_SAIDA, IMPRIME_DUPLICATA,"
           " FORMA_FATURAMENTO) VALUES (0, 'ex_impressao_nota_saida_kalumbo', 'ex_impressao_duplicata_dranvik', 'R')",
           "INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_NFE, IDENTIFICACAO_AMBIENTE_NFE,"
           " TRAVAR_FAT_VALOR_DIVERGENTE) VALUES (1, 0, 1, 0)",
           "INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_NFE, IDENTIFICACAO_AMBIENTE_NFE)"
           " VALUES (2, 0, 1)",
           "INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, SERIE, ESPECIE, OPERACAO,"
           " GERA_DOC_SEM_VALIDADE_FISCAL) VALUES (1, 'VENDA', '1', 'NF', 'V', 0)",
           "INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, SERIE, ESPECIE, OPERACAO,"
           " GERA_DOC_SEM_VALIDADE_FISCAL) VALUES (2, 'VENDA SEM NOTA', '1', 'NF', 'V', 1)",
           "INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, NOME_FANTAZIA, UF)"
           " VALUES (100, 'ACOUGUE CENTRAL LTDA', 'ACOUGUE CENTRAL', 'SP')",
           "INSERT INTO TALVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (1, 1)",
           "INSERT INTO TALVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (2, 2)",
           "INSERT INTO TALVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (3, 1)",
           // An invoice of another load list holds the company's highest number of the series.
           "INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE,"
           " SITUACAO, SEQUENCIAL_ROMANEIO, CODIGO_CLIENTE) VALUES (300, 1, 700, '1', 'NF', 'I', 3, 100)",
           // Another series does not count.
           "INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE,"
           " SITUACAO, SEQUENCIAL_ROMANEIO, CODIGO_CLIENTE) VALUES (301, 1, 900, '9', 'NF', 'I', 3, 100)",
           "INSERT INTO TALVO_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (2, 40)",
           "INSERT INTO TALVO_MAT.NUMERACAO_NFE (CODIGO_EMPRESA, SERIE, ULTIMO_NUMERO) VALUES (1, 'NS', 3000)",
       })
    Sql(s);
  // Load list 1: invoices 101 to 105 of orders 11 to 15, in G, I, C, R and G.
  const char* situacoes[] = {"G", "I", "C", "R", "G"};
  // Key, number and order run in step: i = 2 gives invoice 103 with number 503 for order 13 in
  // state C. The numbers stay below 700, so they do not change the series' highest.
  for (int i = 0; i < 5; ++i) {
    Sql("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE,"
        " SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_ROMANEIO) VALUES (:p, 1, :p, 100, 1, 1)",
        {{"p", 11 + i}});
    Sql("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE,"
        " SITUACAO, SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO, VALOR_TOTAL)"
        " VALUES (:n, 1, :numero, '1', 'NF', :s, 1, :p, 100, 1, 1000)",
        {{"n", 101 + i}, {"numero", 501 + i}, {"s", situacoes[i]}, {"p", 11 + i}});
  }
  // Load list 2 of the trading company: invoices 201 and 202.
  for (int i = 0; i < 2; ++i) {
    Sql("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE,"
        " SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_ROMANEIO) VALUES (:p, 2, :p, 100, 1, 2)",
        {{"p", 21 + i}});
    // Here the key serves as the invoice number too, and both invoices are in G.
    Sql("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE,"
        " SITUACAO, SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO, VALOR_TOTAL)"
        " VALUES (:n, 2, :n, '1', 'NF', 'G', 2, :p, 100, 1, 500)",
        {{"n", 201 + i}, {"p", 21 + i}});
  }
  // Leaves company 1 as the session's company; a test on load list 2 has to switch to company 2
  // itself.
  Sql("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(1); END;");

  RegistraExportacoesImpressao(kExportacoes, std::size(kExportacoes));
  // The argument is the address of a form pointer, hence the double dereference. The call is
  // counted and the argument kept before the test's function is looked at, so a call is seen even
  // when layoutNota is empty.
  RegistraLayoutImpressao("ImprimeNotaSaidaKalumbo", TipoImpressao::NotaSaida, [](void* p) {
    ++atual->chamadasNota;
    atual->argumentoNota = p;
    if (atual->layoutNota) atual->layoutNota(**static_cast<TF_Nota_Faturada**>(p));
  });
  RegistraLayoutImpressao("ImprimeDuplicataDranvik", TipoImpressao::Duplicata, [](void* p) {
    ++atual->chamadasDuplicata;
    if (atual->layoutDuplicata) atual->layoutDuplicata(**static_cast<TF_Nota_Faturada**>(p));
  });
  // CriaNFe gives access to the stored factory itself, so the old one must be saved before the
  // next line overwrites it. The new one refers to this fixture's nfe and must not outlive it.
  nfeAnterior = CriaNFe();
  CriaNFe() = [this](ui::Component* owner) -> TF_NFe* { return new NFeGravadora(owner, nfe); };
}

// The form goes first, while the database and the hooks it may use are still in place; the base
// class closes down last.
void ImpressaoNotaTeste::TearDown() {
  if (form) ui::Free(form);
  form = nullptr;
  // Cleared with the form, so that nothing reaches a freed form through the global.
  F_Nota_Faturada = nullptr;
  CriaNFe() = nfeAnterior;
  CriaNotaFaturadaDetalheImpressao() = nullptr;
  for (const auto& e : kExportacoes) {
    RemoveExportacaoImpressao(e.nome);
    RemoveLayoutImpressao(e.rotina);
  }
  atual = nullptr;
  LadoFaturamentoTeste::TearDown();
}

// The form is created on the first call and reused afterwards, so what a test or an earlier print
// left in its fields, such as clausula_in, is still there after a second call.
TF_Nota_Faturada& ImpressaoNotaTeste::Abre(double romaneio) {
  if (!form) {
    form = ui::Form::Create<TF_Nota_Faturada>(app.get());
    F_Nota_Faturada = form;
  }
  form->MostraRomaneio(romaneio);
  return *form;
}

// Needs Abre first, since the form is used without a check. Each Locate moves the cursor and the
// mark goes on the row it reached, which is why the last key ends up current. An empty list just
// clears the marks.
void ImpressaoNotaTeste::Seleciona(const std::vector<int>& chaves) {
  form->DBGrid1->ClearSelection();
  for (int k : chaves) {
    EXPECT_TRUE(form->Q_Nota_Fiscal.Locate("SEQUENCIAL_NOTA_SAIDA", db::Value(k))) << k;
    form->DBGrid1->SetCurrentRowSelected(true);
  }
}

// The result is sorted by key whatever the selection order was, so the expected lists must be
// ascending.
std::vector<int> ImpressaoNotaTeste::ChavesClausula(int chave) {
  std::vector<int> out;
  db::Query q(&module_.Database1);
  q.SQL().SetText("SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = :c ORDER BY NUMERO");
  q.ParamByName("c").SetAsInteger(chave);
  q.Open();
  for (; !q.Eof(); q.Next()) out.push_back(static_cast<int>(q.Fields(0).AsInteger()));
  return out;
}

// A column name cannot be bound as a parameter, so it is joined into the text, while the value is
// bound. Without a WHERE the change applies to the whole table.
void ImpressaoNotaTeste::Configura(const std::string& coluna, const db::Value& valor) {
  Sql("UPDATE TALVO.CONFIG_TALVO SET " + coluna + " = :v", {{"v", valor}});
}

void ImpressaoNotaTeste::Parametro(const std::string& coluna, const db::Value& valor, int empresa) {
  Sql("UPDATE TALVO_VEN.PARAMETROS SET " + coluna + " = :v WHERE CODIGO_EMPRESA = :e", {{"v", valor}, {"e", empresa}});
}

// Reads the table and not the form's list, so it shows what was stored even if the list has not
// been refreshed.
std::string ImpressaoNotaTeste::Situacao(int chave) {
  return session_->QueryValue("SELECT SITUACAO FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :k", {{"k", chave}})
      .AsString();
}

double ImpressaoNotaTeste::Numero(int chave) {
  return session_
      ->QueryValue("SELECT NOTA_SAIDA FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :k", {{"k", chave}})
      .AsFloat();
}

}  // namespace impressao
