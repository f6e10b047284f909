// The NFC-e text of one coupon of 500 items with a card and a cash payment, in a
// store with 40 earlier coupons of 500 items each
// (MontaTx2NFCe) against the bare work of the same text: the coupon, its items
// and its payments read once each and their values written as text lines;
// each with the statements and round trips it costs; and the whole
// send of that coupon through the service manager to the loopback fake of the
// document-manager service (text, lot, post, query, stored XML, authorisation).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "database/Schema.h"
#include "edoc/U_eDoc.h"
#include "edoc/U_eDoc_NFCeTx2.h"
#include "edoc/tests/FakeManagerService.h"
#include "foundation/U_Datamodule_Library.h"
#include "platform/db/OracleFunctions.h"
#include "platform/db/Query.h"
#include "platform/db/bench/RoundTripCounters.h"
#include "platform/ui/Application.h"

namespace {

constexpr int kItens = 500;

struct Ambiente {
  Ambiente() {
    conexao = database::NewTestDatabase();
    DataModule_Library = &modulo;
    modulo.Database1.AttachHandle(conexao.get());
    auto& c = *conexao;
    c.Execute("INSERT INTO TALVO_PDV.EMPRESA (CODIGO_EMPRESA, CNPJ, RAZAO_SOCIAL, UF, CODIGO_MUNICIPIO) VALUES "
              "(1, '11222333000181', 'FRIGORIFICO EXEMPLO LTDA', 'MS', 5002704)");
    c.Execute("INSERT INTO TALVO_PDV.PARAMETROS (CODIGO_EMPRESA, VERSAO_XML_NFCE, VERSAO_XML, EDOC_HOST, EDOC_PORTA, "
              "EDOC_GRUPO, EDOC_USUARIO, EDOC_SENHA, EDOC_DELIMITADOR) VALUES (1, '4.00', '4.00', '127.0.0.1', '" +
              std::to_string(servico.port()) + "', 'LOJA', 'pdv', 'segredo', '|')");
    c.Execute("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF) VALUES "
              "(1, 'FRIGORIFICO EXEMPLO LTDA', '11222333000181', 'MS')");
    c.Execute("INSERT INTO TALVO_PDV.PDV (SEQUENCIAL_PDV, CODIGO_EMPRESA) VALUES (4, 1)");
    c.Execute("INSERT INTO TALVO_PDV.CUPOM (ID_CUPOM, CODIGO_EMPRESA, SEQUENCIAL_PDV, CHAVE_ACESSO, NUMERO_CUPOM, "
              "SERIE, DATA_EMISSAO, VALOR_TROCO, EMAIL) VALUES (1, 1, 4, "
              "'50261211222333000181650010000003211123456786', 321, '1', SYSDATE, 2, 'cliente@exemplo.com.br')");
    c.StartTransaction();
    for (int i = 1; i <= kItens; ++i)
      c.ExecuteWith("INSERT INTO TALVO_PDV.CUPOM_ITEM (ID_CUPOM_ITEM, ID_CUPOM, NUMERO_ITEM, CODIGO_PRODUTO, DESCRICAO, "
                    "NCM, CFOP, CODIGO_NATUREZA_OPERACAO, DESCRICAO_NATUREZA_OPERACAO, UNIDADE, QUANTIDADE, "
                    "VALOR_UNITARIO, VALOR_TOTAL, ICMS_CST, ICMS_BASE, ICMS_ALIQUOTA, ICMS_VALOR, PIS_CST, PIS_BASE, "
                    "PIS_ALIQUOTA, PIS_VALOR, COFINS_CST, COFINS_BASE, COFINS_ALIQUOTA, COFINS_VALOR) VALUES "
                    "(:i, 1, :i, '1001', 'PICANHA BOVINA KG', '02013000', '5102', '5102', 'VENDA', 'KG', 1, 10, 10, "
                    "'00', 10, 17, 1.7, '01', 10, 1.65, 0.17, '01', 10, 7.6, 0.76)",
                    {{"i", i}});
    c.Commit();
    // The items of the store's earlier coupons (40 of 500 items each) beside this one's: the
    // coupon's statements must reach its own items by key.
    c.Execute("INSERT INTO TALVO_PDV.CUPOM_ITEM (ID_CUPOM_ITEM, ID_CUPOM, NUMERO_ITEM, CODIGO_PRODUTO, DESCRICAO, NCM, "
              "CFOP, UNIDADE, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, ICMS_CST) "
              "SELECT 1000 * J.NUMERO_ITEM + I.NUMERO_ITEM, 1 + J.NUMERO_ITEM, I.NUMERO_ITEM, I.CODIGO_PRODUTO, "
              "I.DESCRICAO, I.NCM, I.CFOP, I.UNIDADE, I.QUANTIDADE, I.VALOR_UNITARIO, I.VALOR_TOTAL, I.ICMS_CST "
              "FROM TALVO_PDV.CUPOM_ITEM I, TALVO_PDV.CUPOM_ITEM J WHERE I.ID_CUPOM = 1 AND J.ID_CUPOM = 1 "
              "AND J.NUMERO_ITEM <= 40");
    if (c.Server()) c.Execute("ANALYZE");
    c.Execute("INSERT INTO TALVO_PDV.FORMA_PAGAMENTO (ID_FORMA_PAGAMENTO, CODIGO_FORMA_PGTO_SEFAZ) VALUES "
              "(1, '01'), (3, '03')");
    c.Execute("INSERT INTO TALVO_PDV.CUPOM_RECEBIMENTO (ID_CUPOM_RECEBIMENTO, ID_CUPOM, ID_FORMA_PAGAMENTO, VALOR, "
              "ORIGEM) VALUES (1, 1, 3, 4000, 'T'), (2, 1, 1, 1000, 'M')");
    c.Execute("INSERT INTO TALVO_PDV.TEF_OPERACAO (ID_TEF_OPERACAO, ID_CUPOM_RECEBIMENTO, TIPO_OPERACAO, "
              "NOME_ADMINISTRADORA, CODIGO_AUTORIZACAO) VALUES (1, 1, 'CRT', 'VISA', '123')");
  }
  ~Ambiente() {
    modulo.Database1.DetachHandle();
    DataModule_Library = nullptr;
  }
  edoc::test::FakeManagerService servico;
  std::unique_ptr<db::Connection> conexao;
  TDataModule_Library modulo;
};

Ambiente& A() {
  static Ambiente a;
  return a;
}

void BM_TextoNFCe_Layer(benchmark::State& state) {
  auto& a = A();
  db::bench::RoundTripCounters idas(*a.conexao);
  for (auto _ : state) {
    TNFCe cupom;
    cupom.id_NFCe = 1;
    MontaTx2NFCe(cupom, OpcoesTx2NFCe{});
    if (cupom.NFCe.size() < kItens * 3) state.SkipWithError("items missing from the text");
  }
  idas.Report(state);
  state.SetItemsProcessed(state.iterations() * kItens);
}
BENCHMARK(BM_TextoNFCe_Layer)->Unit(benchmark::kMillisecond);

// The bare work of the same text: the coupon with its company and parameters, its items and its
// payments with their forms and card operations, each read once, and a "KEY=value" line written
// per value, numbers in the layout's fixed decimals (rounded in decimal), between the item and
// part markers; the items' total summed in whole cents as they are read.
void LinhasDaLinha(std::vector<std::string>& texto, db::Query& q) {
  for (int i = 0; i < q.FieldCount(); ++i) {
    db::Field& campo = q.Fields(i);
    const db::Value valor = campo.Value();
    if (valor.IsNull()) continue;
    const std::string& nome = campo.FieldName();
    // Keys and codes as they are; quantities, rates and amounts with the layout's decimals.
    const bool chave = nome.rfind("ID_", 0) == 0 || nome.rfind("NUMERO_", 0) == 0 || nome.rfind("CODIGO_", 0) == 0 ||
                       nome.rfind("SEQUENCIAL_", 0) == 0;
    const bool casas4 = nome == "QUANTIDADE" || nome.find("ALIQUOTA") != std::string::npos;
    const int casas = nome == "VALOR_UNITARIO" ? 10 : casas4 ? 4 : 2;
    texto.push_back(nome + "=" +
                    (valor.IsNumber() && !chave ? db::DecimalRoundText(valor.AsFloat(), casas)
                                                : campo.AsString()));
  }
}

void BM_TextoNFCe_Raw(benchmark::State& state) {
  auto& a = A();
  db::bench::RoundTripCounters idas(*a.conexao);
  for (auto _ : state) {
    std::vector<std::string> texto{"INCLUIR"};
    db::Query cupom(&a.modulo.Database1), itens(&a.modulo.Database1), pagamentos(&a.modulo.Database1);
    cupom.SQL().SetText("SELECT C.*, E.RAZAO_SOCIAL, E.UF, E.CODIGO_MUNICIPIO, P.VERSAO_XML_NFCE, C.ID_CUPOM"
                        "  FROM TALVO_PDV.CUPOM C"
                        "  LEFT JOIN TALVO_PDV.EMPRESA E ON E.CODIGO_EMPRESA = C.CODIGO_EMPRESA"
                        "  LEFT JOIN TALVO_PDV.PARAMETROS P ON P.CODIGO_EMPRESA = C.CODIGO_EMPRESA"
                        " WHERE C.ID_CUPOM = 1");
    cupom.Open();
    LinhasDaLinha(texto, cupom);
    itens.SQL().SetText("SELECT * FROM TALVO_PDV.CUPOM_ITEM WHERE ID_CUPOM = 1 ORDER BY NUMERO_ITEM");
    itens.Open();
    int n = 0;
    int64_t centavos = 0;  // the items' total in whole cents, so the sum is exact
    for (; !itens.Eof(); itens.Next(), ++n) {
      texto.push_back("INCLUIRITEM");
      LinhasDaLinha(texto, itens);
      texto.push_back("SALVARITEM");
      centavos += std::llround(db::DecimalRound(itens.FieldByName("VALOR_TOTAL").AsFloat(), 2) * 100);
    }
    const int64_t inteiro = centavos / 100, resto = centavos % 100;
    texto.push_back("VNF_W16=" + std::string(centavos < 0 ? "-" : "") + std::to_string(inteiro < 0 ? -inteiro : inteiro) +
                    (std::abs(resto) < 10 ? ".0" : ".") + std::to_string(std::abs(resto)));
    pagamentos.SQL().SetText("SELECT R.*, F.CODIGO_FORMA_PGTO_SEFAZ, T.NOME_ADMINISTRADORA, T.CODIGO_AUTORIZACAO"
                             "  FROM TALVO_PDV.CUPOM_RECEBIMENTO R"
                             "  JOIN TALVO_PDV.FORMA_PAGAMENTO F ON F.ID_FORMA_PAGAMENTO = R.ID_FORMA_PAGAMENTO"
                             "  LEFT JOIN TALVO_PDV.TEF_OPERACAO T ON T.ID_CUPOM_RECEBIMENTO = R.ID_CUPOM_RECEBIMENTO"
                             " WHERE R.ID_CUPOM = 1 ORDER BY R.ID_CUPOM_RECEBIMENTO");
    pagamentos.Open();
    for (; !pagamentos.Eof(); pagamentos.Next()) {
      texto.push_back("INCLUIRPARTE=YA");
      LinhasDaLinha(texto, pagamentos);
      texto.push_back("SALVARPARTE=YA");
    }
    texto.push_back("SALVAR");
    if (n != kItens) {
      state.SkipWithError("items missing");
      break;
    }
    benchmark::DoNotOptimize(texto);
  }
  idas.Report(state);
  state.SetItemsProcessed(state.iterations() * kItens);
}
BENCHMARK(BM_TextoNFCe_Raw)->Unit(benchmark::kMillisecond);

// The whole send through the service manager: the coupon back in typing before each.
void BM_EnvioNFCe_Servico(benchmark::State& state) {
  auto& a = A();
  ui::Application app;
  auto* f = ui::Form::Create<TF_eDoc>(&app);
  f->setarParametrosEDocNFCe(1, TTipoConexao::tcDBE, 4, TOrigemEnvio_Log::oeGerenciadoreDOC);
  for (auto _ : state) {
    state.PauseTiming();
    a.conexao->Execute("UPDATE TALVO_PDV.CUPOM SET SITUACAO = 'D', DATA_AUTORIZACAO = NULL WHERE ID_CUPOM = 1");
    state.ResumeTiming();
    if (!f->EnviarNFCe(1, nullptr, TFormaEmissao{1, "Normal", ""}, teNFCE)) state.SkipWithError("coupon not authorised");
  }
  state.SetItemsProcessed(state.iterations() * kItens);
}
BENCHMARK(BM_EnvioNFCe_Servico)->Unit(benchmark::kMillisecond);

}  // namespace
