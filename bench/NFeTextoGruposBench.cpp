// The NF-e document text of 1,000 notes with the groups of tax substitution,
// its poverty fund, the destination's share of an interstate sale and the
// invoice discount (MontaTx2NFe, each text stored) against the bare queries
// that read the same values of the notes and their items.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "database/Schema.h"
#include "database/packages/Faturamento.h"
#include "edoc/U_ControleTipoDocumento.h"
#include "edoc/U_eDoc_NFeTx2Monta.h"
#include "edoc/tests/NFeTx2Fixture.h"
#include "foundation/U_Datamodule_Library.h"
#include "platform/db/Query.h"

namespace {

// Copies made of the complete note, and the number of texts built or notes read in one iteration.
constexpr int kNotas = 1000;
// The copies take ids 10000 to 10999, well away from the original note 500.
constexpr int kPrimeira = 10000;

// What a copy of the complete note keeps of it: everything its text reads.
constexpr const char* kColunasNota =
    "CODIGO_EMPRESA, SEQUENCIAL_NOTA_SAIDA, NUMERO_DOCUMENTO, SERIE_DOCUMENTO, MODELO_DOCUMENTO, SITUACAO, "
    "FORMA_EMISSAO, CHAVE_ACESSO, DATA_EMISSAO, DATA_SAIDA_ENTRADA, VALOR_TOTAL, TIPO_DOCUMENTO, ID_ENTIDADE_DEST, "
    "NOME_DEST, CATEGORIA, ORIGEM, NATUREZA_OPERACAO, FINALIDADE_EMISSAO, CNPJ_CPF_DEST, LOGRADOURO_DEST, NUMERO_DEST, "
    "BAIRRO_DEST, CODIGO_MUNICIPIO_DEST, MUNICIPIO_DEST, UF_DEST, CEP_DEST, CODIGO_PAIS_DEST, PAIS_DEST, "
    "TELEFONE_DEST, INSCRICAO_ESTADUAL_DEST, IDENTIFICACAO_IE_DESTINATARIO, EMAIL_DEST, TOTAL_PRODUTOS, "
    "BASE_CALCULO_ICMS, VALOR_ICMS, BASE_CALCULO_ICMS_ST, VALOR_ICMS_ST, VALOR_DESCONTO, VALOR_PIS, VALOR_COFINS, "
    "VALOR_TOTAL_IMPOSTOS, MODALIDADE_FRETE, SEQUENCIAL_TRANSPORTADORA, QUANTIDADE_VOLUMES, ESPECIE_VOLUMES, MARCA, "
    "PESO_LIQUIDO, PESO_BRUTO, INFORMACOES_COMPLEMENTARES, INFORMACOES_ADICIONAIS_FISCO, FORMA_PGTO_SEFAZ, "
    "UF_EMBARQUE, LOCAL_EMBARQUE, VALOR_FCPST, VALOR_COMBATE_POBREZA, VALOR_ICMS_INTER_UF_DESTINO, "
    "VALOR_ICMS_INTER_UF_REM";

// Owns the database with the copied notes and the module through which the text builder reaches
// it. Both benchmarks only need the ids, which follow from the two constants above.
struct Ambiente {
  // Inserts one complete note, adds the rarer groups to it and only then multiplies it, so each
  // copy inherits the changed values.
  Ambiente() {
    conexao = database::NewTestDatabase();
    DataModule_Library = &modulo;
    modulo.Database1.AttachHandle(conexao.get());
    auto& c = *conexao;
    // The fixture helper hands over each statement as text, and the lambda runs it on this
    // connection.
    edoc::test::InsereNotaCompleta([&c](const std::string& s) { c.Execute(s); });
    // The complete note with the rarer groups: ST with its fund on the taxed item, the destination's
    // share on every item, a discount on the invoice.
    c.Execute("UPDATE TALVO_NFE.ITEM_NOTA_FISCAL SET MODALIDADE_ICMS_ST = 4, MARGEM_LUCRO = 30, BASE_CALCULO_ST = 260, "
              "ALIQUOTA_ICMS_ST = 14, VALOR_ICMS_ST = 12.4, BASE_FCPST = 260, PERC_FCPST = 2, VALOR_FCPST = 5.2, "
              "CODIGO_SITUACAO_TRIBUTARIA = '010' WHERE ID_ITEM_NOTA_FISCAL = 501");
    // Has no WHERE, so it reaches every item present. The destination's share is the gap between
    // 18 and 12 percent: an item of 1000 gets 60, plus 20 for the fund at 2 percent. A share of
    // 100 percent for the destination leaves the sender 0.
    c.Execute("UPDATE TALVO_NFE.ITEM_NOTA_FISCAL SET BASE_CALCULO_ICMS_UF_DESTINO = VALOR_TOTAL, "
              "PERCENTUAL_COMBATE_POBREZA = 2, ALIQ_ICMS_INTERNA_UF_DESTINO = 18, ALIQUOTA_ICMS_INTER = 12, "
              "PERCENTUAL_ICMS_INTER_PART = 100, VALOR_COMBATE_POBREZA = VALOR_TOTAL * 0.02, "
              "VALOR_ICMS_INTER_UF_DESTINO = VALOR_TOTAL * 0.06, VALOR_ICMS_INTER_UF_REM = 0");
    // Brings the note's totals in line with its items: a substitution base of 260 with tax of
    // 12.4, and 5.2 for the fund, which is 2 percent of 260.
    c.Execute("UPDATE TALVO_NFE.NOTA_FISCAL SET VALOR_DESCONTO = 10, BASE_CALCULO_ICMS_ST = 260, VALOR_ICMS_ST = 12.4, "
              "VALOR_FCPST = 5.2, VALOR_COMBATE_POBREZA = 20, VALOR_ICMS_INTER_UF_DESTINO = 60, "
              "VALOR_ICMS_INTER_UF_REM = 0");
    // The CSRT is a deployment setting a benchmark does not have.
    c.Execute("UPDATE TALVO_NFE.PARAMETROS SET ENVIA_HASH_RESP_TECNICO = 0");
    // Each copy with a number and an access key of its own: the database holds each key once.
    std::string copiados = kColunasNota;
    // Only the SELECT list is changed; the INSERT list keeps the column names, so the two still
    // match by position. If either name were dropped from the column list, find would return npos
    // and replace would throw.
    copiados.replace(copiados.find("NUMERO_DOCUMENTO"), std::string("NUMERO_DOCUMENTO").size(), ":id");
    copiados.replace(copiados.find("CHAVE_ACESSO"), std::string("CHAVE_ACESSO").size(), ":k");
    // All copies go in under one transaction, which spares a commit for each of the 2,000
    // statements.
    c.StartTransaction();
    for (int i = 0; i < kNotas; ++i) {
      // Serves the item statement only; the note statement needs the access key as well and builds
      // its own list.
      const db::Params p{{"id", kPrimeira + i}};
      // The id is used twice, as the primary key and as the document number. The same number goes
      // into the access key, which makes each key different.
      c.ExecuteWith(std::string("INSERT INTO TALVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, ") + kColunasNota + ") SELECT :id, " +
                        copiados + " FROM TALVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 500",
                    {{"id", kPrimeira + i},
                     {"k", database::packages::ChaveAcessoNfe("35", "2403", "11222333000181", 55, 1, kPrimeira + i, 1,
                                                              1234)}});
      // Item ids are shifted by ten times the note id: item 501 becomes 100501 for note 10000 and
      // 100511 for note 10001. This holds while the original note's item ids lie within a span of
      // ten. Columns are matched by position, so a new one must be added at the same place in both
      // lists.
      c.ExecuteWith("INSERT INTO TALVO_NFE.ITEM_NOTA_FISCAL (ID_ITEM_NOTA_FISCAL, ID_NOTA_FISCAL, NUMERO_ITEM, "
                    "CODIGO_PRODUTO, DESCRICAO, NCM, CFOP, UNIDADE, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, "
                    "CODIGO_SITUACAO_TRIBUTARIA, BASE_CALCULO_ICMS, ALIQUOTA_ICMS, VALOR_ICMS, CST_PIS, CST_COFINS, "
                    "MODALIDADE_ICMS, MODALIDADE_ICMS_ST, MARGEM_LUCRO, BASE_CALCULO_ST, ALIQUOTA_ICMS_ST, "
                    "VALOR_ICMS_ST, BASE_FCPST, PERC_FCPST, VALOR_FCPST, BASE_CALCULO_ICMS_UF_DESTINO, "
                    "PERCENTUAL_COMBATE_POBREZA, ALIQ_ICMS_INTERNA_UF_DESTINO, ALIQUOTA_ICMS_INTER, "
                    "PERCENTUAL_ICMS_INTER_PART, VALOR_COMBATE_POBREZA, VALOR_ICMS_INTER_UF_DESTINO, "
                    "VALOR_ICMS_INTER_UF_REM) "
                    "SELECT ID_ITEM_NOTA_FISCAL + :id * 10, :id, NUMERO_ITEM, CODIGO_PRODUTO, DESCRICAO, NCM, CFOP, "
                    "UNIDADE, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, CODIGO_SITUACAO_TRIBUTARIA, BASE_CALCULO_ICMS, "
                    "ALIQUOTA_ICMS, VALOR_ICMS, CST_PIS, CST_COFINS, MODALIDADE_ICMS, MODALIDADE_ICMS_ST, MARGEM_LUCRO, "
                    "BASE_CALCULO_ST, ALIQUOTA_ICMS_ST, VALOR_ICMS_ST, BASE_FCPST, PERC_FCPST, VALOR_FCPST, "
                    "BASE_CALCULO_ICMS_UF_DESTINO, PERCENTUAL_COMBATE_POBREZA, ALIQ_ICMS_INTERNA_UF_DESTINO, "
                    "ALIQUOTA_ICMS_INTER, PERCENTUAL_ICMS_INTER_PART, VALOR_COMBATE_POBREZA, "
                    "VALOR_ICMS_INTER_UF_DESTINO, VALOR_ICMS_INTER_UF_REM "
                    "FROM TALVO_NFE.ITEM_NOTA_FISCAL WHERE ID_NOTA_FISCAL = 500",
                    p);
    }
    c.Commit();
  }
  // Releases the connection from the module before either is destroyed and leaves no global
  // pointer to the dead module.
  ~Ambiente() {
    modulo.Database1.DetachHandle();
    DataModule_Library = nullptr;
  }
  std::unique_ptr<db::Connection> conexao;
  // Comes after the connection so that it is destroyed first.
  TDataModule_Library modulo;
};

Ambiente& A() {
  static Ambiente a;
  return a;
}

void BM_TextoNFeGrupos_Layer(benchmark::State& state) {
  // The result is not needed; the call makes sure the database is built and the global module set
  // before timing starts. The text builder is given no connection of its own.
  A();
  OpcoesTx2NFe opcoes;
  opcoes.ambiente = "Homologação";
  for (auto _ : state) {
    size_t linhas = 0;
    for (int i = 0; i < kNotas; ++i) {
      // A new object for each note, so no text of the previous one is carried over. Only the id is
      // set; the builder reads the rest from the database.
      TNFe nfe;
      nfe.id_nota = kPrimeira + i;
      MontaTx2NFe(nfe, opcoes);
      // Adding up the sizes gives the texts a use, and the sum is then kept from being optimised
      // away.
      linhas += nfe.NFe.size();
    }
    benchmark::DoNotOptimize(linhas);
  }
  state.SetItemsProcessed(state.iterations() * kNotas);
}
BENCHMARK(BM_TextoNFeGrupos_Layer)->Unit(benchmark::kMillisecond)->Iterations(3);

// The note's and its items' own columns the new keys are made of, and its duplicates, read as they are.
void BM_TextoNFeGrupos_Raw(benchmark::State& state) {
  auto& a = A();
  for (auto _ : state) {
    // The three queries are created once per iteration and reused for all the notes, with only the
    // id changing.
    db::Query nota(&a.modulo.Database1), itens(&a.modulo.Database1), fatura(&a.modulo.Database1);
    // The parameters and the carrier are left-joined, so a note without either still returns its
    // row; the company is required.
    nota.SQL().SetText(
        "SELECT NF.*, E.RAZAO_SOCIAL, E.CNPJ, E.UF, E.CODIGO_MUNICIPIO, P.VERSAO_XML, T.RAZAO_SOCIAL TRANSPORTADORA "
        "  FROM TALVO_NFE.NOTA_FISCAL NF JOIN TALVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = NF.CODIGO_EMPRESA "
        "  LEFT JOIN TALVO_NFE.PARAMETROS P ON P.CODIGO_EMPRESA = NF.CODIGO_EMPRESA "
        "  LEFT JOIN TALVO_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = NF.SEQUENCIAL_TRANSPORTADORA "
        " WHERE NF.ID_NOTA_FISCAL = :id");
    itens.SQL().SetText("SELECT * FROM TALVO_NFE.VW_ITEM_NFE2 WHERE ID_NOTA_FISCAL = :id ORDER BY NUMERO_ITEM");
    fatura.SQL().SetText("SELECT * FROM TALVO_NFE.VW_FATURA2 WHERE ID_NOTA_FISCAL = :id ORDER BY POSICAO");
    size_t campos = 0;
    for (int i = 0; i < kNotas; ++i) {
      // All three statements name their parameter id, which lets one loop close, bind, open and
      // read each of them.
      for (db::Query* q : {&nota, &itens, &fatura}) {
        q->Close();
        q->ParamByName("id").SetAsInteger(kPrimeira + i);
        q->Open();
        // Each field is converted to text, so the reading costs more than merely stepping through
        // the rows.
        for (; !q->Eof(); q->Next())
          for (int f = 0; f < q->FieldCount(); ++f) campos += q->Fields(f).AsString().size();
      }
    }
    benchmark::DoNotOptimize(campos);
  }
  state.SetItemsProcessed(state.iterations() * kNotas);
}
BENCHMARK(BM_TextoNFeGrupos_Raw)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
