// The NFC-e text of one coupon of 500 items with a card and a cash payment
// (MontaTx2NFCe) against the bare reads of the same rows: the coupon, its
// items one by one and its payments, without writing any text; and the whole
// send of that coupon through the service manager to the loopback fake of the
// document-manager service (text, lot, post, query, stored XML, authorisation).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>

#include "database/Schema.h"
#include "edoc/U_eDoc.h"
#include "edoc/U_eDoc_NFCeTx2.h"
#include "edoc/tests/FakeManagerService.h"
#include "foundation/U_Datamodule_Library.h"
#include "platform/db/Query.h"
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
  A();
  for (auto _ : state) {
    TNFCe cupom;
    cupom.id_NFCe = 1;
    MontaTx2NFCe(cupom, OpcoesTx2NFCe{});
    if (cupom.NFCe.size() < kItens * 3) state.SkipWithError("items missing from the text");
  }
  state.SetItemsProcessed(state.iterations() * kItens);
}
BENCHMARK(BM_TextoNFCe_Layer)->Unit(benchmark::kMillisecond);

void BM_TextoNFCe_Raw(benchmark::State& state) {
  auto& a = A();
  for (auto _ : state) {
    db::Query cupom(&a.modulo.Database1), itens(&a.modulo.Database1), pagamentos(&a.modulo.Database1);
    cupom.SQL().SetText("SELECT * FROM TALVO_PDV.CUPOM WHERE ID_CUPOM = 1");
    cupom.Open();
    itens.SQL().SetText("SELECT * FROM TALVO_PDV.CUPOM_ITEM WHERE ID_CUPOM = 1 ORDER BY NUMERO_ITEM");
    itens.Open();
    int n = 0;
    for (; !itens.Eof(); itens.Next()) ++n;
    pagamentos.SQL().SetText("SELECT * FROM TALVO_PDV.CUPOM_RECEBIMENTO WHERE ID_CUPOM = 1");
    pagamentos.Open();
    if (n != kItens) state.SkipWithError("items missing");
  }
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
