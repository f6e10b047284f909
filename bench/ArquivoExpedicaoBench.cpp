// The expedition files of 200 invoices of five boxes each, in a ";" layout of
// eight fields (padded texts, number masks, a date, a time and a fixed text),
// each file queued with one e-mail and its attachment, against the bare data
// query of the same layout opened and read for each invoice.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <memory>

#include "database/Schema.h"
#include "edoc/U_eDoc_ArquivoExpedicao.h"
#include "foundation/U_Datamodule_Library.h"
#include "platform/db/DelphiDate.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"

namespace {

// Times two routes over the same seeded invoices, one Ambiente serving both. The layer run clears
// the notification queue, hands the invoice selection to ArquivoExpedicao and counts the
// attachments that come out. The raw run builds the layout's data statement once and reads its
// rows invoice by invoice, writing no file and queuing nothing. Both report invoices as items, so
// their rates compare directly. The seed and the checks share these two constants.
constexpr int kNotas = 200;
constexpr int kCaixas = 5;

// SEQUENCIAL_NOTA_SAIDA can stand in for SEQUENCIAL_PEDIDO because the seed gives invoice n the
// same number n in both columns.
const char* const kSelecao =
    "SELECT ID_NOTA_FISCAL, ID_ENTIDADE_DEST, NOME_DEST, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SITUACAO, "
    "SEQUENCIAL_NOTA_SAIDA SEQUENCIAL_PEDIDO FROM TALVO_NFE.NOTA_FISCAL ORDER BY ID_NOTA_FISCAL";

// Sets up the database and the global data module that the measured code reaches through
// DataModule_Library. The rows hang together by key: entity 70 links client 10, its e-mail address
// and every invoice, while layout 1 and text 70 are named by the client and by the company's
// parameters.
struct Ambiente {
  Ambiente() {
    conexao = database::NewTestDatabase();
    DataModule_Library = &modulo;
    modulo.Database1.AttachHandle(conexao.get());
    auto& c = *conexao;
    c.Execute("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CNPJ, CGC) VALUES "
              "(1, 'FRIGORIFICO BOA CARNE LTDA', '12345678000195', '12345678000195')");
    c.Execute("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL, CGC, "
              "ENVIAR_ARQUIVO_EXPEDICAO_EMAIL, ID_LAYOUT_ARQUIVO_EXP_REC) VALUES "
              "(10, 70, 'MERCADO CENTRAL', '98765432000110', 1, 1)");
    c.Execute("INSERT INTO TALVO_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) "
              "VALUES (1, 70, 'FA', 'edi@mercado.test')");
    c.Execute("INSERT INTO TALVO.PROCESSO_NOTIFICACAO (ID_PROCESSO_NOTIFICACAO, REMETENTE_DEFAULT) "
              "VALUES (7, 'expedicao@boacarne.test')");
    c.Execute("INSERT INTO TALVO.AUTO_TEXTO (ID_AUTO_TEXTO, ID_PROCESSO_NOTIFICACAO, ASSUNTO, MENSAGEM) "
              "VALUES (70, 7, 'Expedição do pedido <NUMERO_PEDIDO>', 'Segue o arquivo.')");
    c.Execute("INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA, ID_AUTO_TEXTO_EXPED_FAT_EMAIL) VALUES (1, 70)");
    c.Execute("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) "
              "VALUES (1, '1001', 'PICANHA MATURADA')");
    c.Execute("INSERT INTO TALVO_VEN.LAYOUT_ARQUIVO_EXP_REC (ID_LAYOUT_ARQUIVO_EXP_REC, DESCRICAO, EXPEDICAO, ATIVO, "
              "FORMATO) VALUES (1, 'EDI', 1, 1, 'P')");
    const std::vector<std::pair<const char*, const char*>> campos = {
        {"NUMERO_NOTA", "000000000"},     {"CODIGO_PRODUTO", "XXXXXXXXXX"}, {"DESCRICAO_PRODUTO", ""},
        {"NUMERO_CAIXA", "XXXXXXXXXXXX"}, {"PESO_LIQUIDO", "99990,000"},    {"PRODUCAO_CAIXA", "yyyymmdd"},
        {"HORA_EXPEDICAO", "DD/MM/YYYY HH24:MI"}, {"TEXTO_FIXO_1", "EDI01"}};
    // The list position gives both the key and ORDEM, counted from 1, so reordering the list
    // reorders the fields of the layout.
    for (size_t i = 0; i < campos.size(); ++i)
      c.ExecuteWith("INSERT INTO TALVO_VEN.LAYOUT_EXP_REC_CAMPOS (ID_LAYOUT_EXP_REC_CAMPOS, ID_LAYOUT_ARQUIVO_EXP_REC, "
                    "CAMPO, FORMATO, ORDEM) VALUES (:k, 1, :c, :f, :k)",
                    {{"k", static_cast<int>(i + 1)}, {"c", campos[i].first}, {"f", campos[i].second}});
    const double dia = db::EncodeDate(2026, 12, 16);
    // One transaction covers all 1600 inserts (200 invoices, each with three rows and five boxes),
    // which spares a commit per row.
    c.StartTransaction();
    for (int n = 1; n <= kNotas; ++n) {
      c.ExecuteWith("INSERT INTO TALVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SEQUENCIAL_NOTA_SAIDA, "
                    "NUMERO_DOCUMENTO, SERIE_DOCUMENTO, SITUACAO, DATA_EMISSAO, ID_ENTIDADE_DEST, NOME_DEST) "
                    "VALUES (:n, 1, :n, :n, '1', 'A', :d, 70, 'MERCADO CENTRAL')",
                    {{"n", n}, {"d", dia}});
      c.ExecuteWith("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, "
                    "CODIGO_CLIENTE, SEQUENCIAL_PEDIDO, ID_NOTA_FISCAL) VALUES (:n, 1, :n, '1', 10, :n, :n)",
                    {{"n", n}});
      c.ExecuteWith("INSERT INTO TALVO_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, "
                    "SEQUENCIAL_PRODUTO) VALUES (:n, :n, 1)",
                    {{"n", n}});
      // Box keys are n * 10 + k: invoice 1 takes 11 to 15 and invoice 2 starts at 21. They stay
      // unique up to ten boxes; with eleven, box 11 of invoice 1 would also be 21. The movement
      // time dia + 0.6 is 14:24 of the same day.
      for (int k = 1; k <= kCaixas; ++k)
        c.ExecuteWith("INSERT INTO TALVO_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, "
                      "SEQUENCIAL_PRODUTO, NUMERO_CAIXA, PESO, QUANTIDADE, DATA_PRODUCAO, DATA_MOVIMENTACAO, "
                      "ID_ITEM_SAIDA_PRODUTO) VALUES (:l, 1, 1, :cx, 12.345, 1, :d, :m, :n)",
                      {{"l", n * 10 + k}, {"cx", "CX" + std::to_string(n * 10 + k)}, {"d", dia},
                       {"m", dia + 0.6}, {"n", n}});
    }
    c.Commit();
  }
  // The handle is detached while the connection still lives, and the global pointer is cleared so
  // that it doesn't outlast the module.
  ~Ambiente() {
    modulo.Database1.DetachHandle();
    DataModule_Library = nullptr;
  }
  QTemporaryDir pasta;
  std::unique_ptr<db::Connection> conexao;
  TDataModule_Library modulo;
};

// Built on the first call and kept until the program ends. Both benchmarks call it before their
// timing loop, so the seeding is not measured.
Ambiente& A() {
  static Ambiente a;
  return a;
}

void BM_ArquivoExpedicao_Layer(benchmark::State& state) {
  auto& a = A();
  ui::Application app;
  for (auto _ : state) {
    // Without emptying the queue, the second pass would count 400 attachments and fail the check
    // below. The two deletes are part of the measured time.
    a.conexao->Execute("DELETE FROM TALVO.NOTIFICACAO_ANEXO");
    a.conexao->Execute("DELETE FROM TALVO.NOTIFICACAO");
    db::Query selecao(&a.modulo.Database1);
    selecao.SQL().SetText(kSelecao);
    selecao.Open();
    int vermelhas = 0;
    // A message with a nonzero colour counts as a failed file. The slash is added because
    // QTemporaryDir gives its path without a trailing one.
    ArquivoExpedicao execucao([&](const std::string&, int cor) { vermelhas += cor != 0; },
                              a.pasta.path().toStdString() + "/");
    execucao.EnviaArquivoExpedicao(selecao);
    if (vermelhas != 0) state.SkipWithError("a file failed");
    if (a.conexao->QueryValue("SELECT COUNT(*) FROM TALVO.NOTIFICACAO_ANEXO").AsInteger() != kNotas)
      state.SkipWithError("not every file was queued");
  }
  state.SetItemsProcessed(state.iterations() * kNotas);
}
BENCHMARK(BM_ArquivoExpedicao_Layer)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ArquivoExpedicao_Raw(benchmark::State& state) {
  auto& a = A();
  std::string atual;
  // The statement text is made once, outside the timing, and only its invoice parameter changes
  // from then on.
  const std::string sql = SqlDadosLayoutExpedicao(CamposLayoutExpedicao(1), atual);
  for (auto _ : state) {
    int linhas = 0;
    db::Query dados(&a.modulo.Database1);
    dados.SQL().SetText(sql);
    for (int n = 1; n <= kNotas; ++n) {
      dados.Close();
      dados.ParamByName("ID_NOTA_FISCAL").SetAsFloat(n);
      dados.Open();
      // Every field is read as text, and DoNotOptimize keeps the compiler from dropping reads
      // whose result goes unused.
      for (; !dados.Eof(); dados.Next(), ++linhas)
        for (int i = 0; i < dados.FieldCount(); ++i) benchmark::DoNotOptimize(dados.Fields(i).AsString());
    }
    // One row per box is expected, 200 * 5 = 1000, so a join that drops or multiplies rows fails
    // the run.
    if (linhas != kNotas * kCaixas) state.SkipWithError("the data query lost rows");
  }
  state.SetItemsProcessed(state.iterations() * kNotas);
}
BENCHMARK(BM_ArquivoExpedicao_Raw)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
