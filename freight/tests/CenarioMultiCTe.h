/*
 * Sets up a fixture that sends one load list through `MultiCTe` against an in-memory cast of fakes
 * and lets a test inspect both sides of the exchange. `SetUp` fills a test database, whose API row
 * points at `f_`, and registers the fake's answers. A test then adds invoices with `Nota`, may set
 * `recusas_`, and calls `Envia`, which returns the log lines. What was sent is read back through
 * `Cargas`, and what was stored through `Valor`. The database and the fake last for the whole
 * test, so a second `Envia` starts from what the first one left.
 */
#pragma once
// The scene of the freight-platform exchange tests: a company, its carrier
// and driver, load list 700, the integration API pointing at a fake platform
// that numbers each accepted load (load 9100, order 9100 + n) and reports the
// load awaiting its invoices, and invoices added one by one (`Nota`).
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "database/Schema.h"
#include "freight/MultiCTe.h"
#include "freight/tests/FakePlataforma.h"
#include "freight/tests/PlataformaDocumentos.h"
#include "freight/tests/RespostasCargas.h"
#include "platform/db/Connection.h"

namespace freight::testing {

namespace resp = respostas;
using freight::MultiCTe;

inline const char* const kToken = "tk-9f8e7d6c5b4a";

// The empty `TestBody` makes the class concrete, and `SetUp` is public, so the scene can also be
// created and driven as a plain object outside `TEST_F`.
class MultiCTeEnvio : public ::testing::Test {
public:
  void TestBody() override {}
  void SetUp() override {
    session_ = database::NewTestDatabase();
    // `base_` gets a raw pointer while `session_` keeps ownership, so both work on the same
    // connection and `Sql` and `Valor` see what `MultiCTe` writes through `base_`.
    base_.AttachHandle(session_.get());
    Sql("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, CIDADE, INSCRICAO_ESTADUAL) "
        "VALUES (1, 'Frigorífico Serra Azul', '11222333000181', 'Campo Grande', '283456789')");
    Sql("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, TIPO_ENTIDADE, FANTASIA) "
        "VALUES (50, 'Transportes Rápidos', '44555666000199', 'J', 'Rápidos')");
    Sql("INSERT INTO TALVO_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, ID_ENTIDADE, RAZAO_SOCIAL, CGC, RNTRC, "
        "LIBERACAO_PAGAMENTO) VALUES (5, 50, 'Transportes Rápidos Ltda', '44555666000199', '12345678', 1)");
    Sql("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, TIPO_ENTIDADE) "
        "VALUES (60, 'João Motorista', '12345678909', 'F')");
    Sql("INSERT INTO TALVO_RH.FUNCIONARIO (ID_FUNCIONARIO, NOME, ID_ENTIDADE) VALUES (7, 'João Motorista', 60)");
    Sql("INSERT INTO TALVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, SEQUENCIAL_TRANSPORTADORA, "
        "PLACA_VEICULO, UF_PLACA, CODIGO_MOTORISTA, TIPO_TRANSPORTE) VALUES (700, 1, 5, 'ABC-1D23', 'MS', 7, 'TE')");
    // The address is bound at run time because it comes from the running fake.
    Sql("INSERT INTO TALVO_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, TOKEN) VALUES (1, 'MultiCTe', :u, :t)",
        {{"u", f_.Endereco() + "/SGT.WebService"}, {"t", kToken}});
    // The seven resources get consecutive ids in list order: `AdicionarCarga` 11, up to
    // `ConsultarDetalhesCancelamentoDaCarga` 17. Inserting a name in the middle shifts the ids
    // after it.
    int recurso = 11;
    for (const char* nome : {"AdicionarCarga", "EnviarArquivoXMLNFe", "IntegrarNotasFiscais", "BuscarCTesPorCarga",
                             "BuscarMDFesPorCarga", "SolicitarCancelamentoDaCarga",
                             "ConsultarDetalhesCancelamentoDaCarga"})
      Sql("INSERT INTO TALVO_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_API, NOME_RECURSO, ID_INTEGRACAO_RECURSO) "
          "VALUES (1, :n, :i)",
          {{"n", nome}, {"i", recurso++}});
    Sql("INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA, ID_INTEGRACAO_API_MULTI_CTE, CODIGO_FILIAL_INTEG_MULTI_CTE) "
        "VALUES (1, 1, 33)");
    // The platform numbers each accepted load: load 9100, order 9100 + n.
    f_.Trata(resp::kAcaoAdicionarCarga, [this](const freight::testing::PedidoRecebido&) {
      // Refusals are used up before anything is accepted, and a refusal leaves `aceitas_` alone.
      // With `recusas_` at 1, the first request is refused and the second still gets order 9101.
      if (recusas_ > 0) {
        --recusas_;
        return RespostaFalsa{.body = resp::AdicionarCargaRecusada(400, "CNPJ do destinatário inválido.")};
      }
      return RespostaFalsa{.body = resp::AdicionarCargaAceita(9100, 9100 + ++aceitas_)};
    });
    f_.Responde(resp::kAcaoSituacaoCarga, {.body = resp::SituacoesCarga({{9100, "700", "AgNFe", ""}})});
    docs_.Instala(f_);
  }
  // Runs before the members are destroyed, so `base_` has let go of the connection by the time
  // `session_` frees it.
  void TearDown() override { base_.DetachHandle(); }

public:
  void Sql(const std::string& s, const db::Params& p = {}) { session_->ExecuteWith(s, p); }
  db::Value Valor(const std::string& s) { return session_->QueryValue(s); }

  // An invoice of order `pedido` on the load list, in a situation.
  void Nota(int pedido, const std::string& situacao, int integrado = -1) {
    // Keys are derived from `pedido`, so use a different one per call. For 3: order 3, outgoing
    // note 3, invoice 1003, document number 5003, item 3.
    Sql("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, SEQUENCIAL_ROMANEIO) "
        "VALUES (:p, 1, :p, 700)", {{"p", pedido}});
    Sql("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO) "
        "VALUES (:p, 1, 700, :p)", {{"p", pedido}});
    Sql("INSERT INTO TALVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SEQUENCIAL_NOTA_SAIDA, NUMERO_DOCUMENTO, "
        "SITUACAO, NOME_DEST, CNPJ_CPF_DEST, PESO_BRUTO, PESO_LIQUIDO, VALOR_TOTAL, ARQUIVO_NFE) VALUES (:p + 1000, 1, "
        ":p, :p + 5000, :s, 'Açougue Central', '99888777000166', 1250.5, 1200.25, 213.5, :x)",
        {{"p", pedido}, {"s", situacao}, {"x", XmlNota(pedido)}});
    // The single item agrees with the invoice total: 10 KG at 21.35 is 213.5. Change them
    // together.
    Sql("INSERT INTO TALVO_NFE.ITEM_NOTA_FISCAL (ID_ITEM_NOTA_FISCAL, ID_NOTA_FISCAL, NUMERO_ITEM, CODIGO_PRODUTO, "
        "DESCRICAO, UNIDADE, QUANTIDADE, VALOR_UNITARIO) VALUES (:p, :p + 1000, 1, '1001', 'Carcaça bovina', 'KG', 10, "
        "21.35)",
        {{"p", pedido}});
    // The default -1 writes no integration row, while 0 writes one holding 0, which is a different
    // state. The protocols, 8003 and 8000 for order 3, stay apart from the fake's 9100 range, so a
    // test can tell stored numbers from newly received ones.
    if (integrado >= 0)
      Sql("INSERT INTO TALVO_VEN.ITEM_MULTICTE (ID_ITEM_MULTICTE, SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, INTEGRADO, "
          "PROTOCOLO_INTEGRACAO, PROTOCOLO_INTEGRACAO_CARGA) VALUES (:p, 700, :p, :i, 8000 + :p, 8000)",
          {{"p", pedido}, {"i", integrado}});
  }

  // The stored XML of the invoice of an order: accents in it.
  static std::string XmlNota(int pedido) {
    // The Id carries the same number as NUMERO_DOCUMENTO, 5003 for order 3.
    return "<nfeProc versao=\"4.00\"><NFe><infNFe Id=\"NFe" + std::to_string(5000 + pedido) +
           "\"><dest><xNome>Açougue São João</xNome></dest></infNFe></NFe></nfeProc>";
  }

  std::vector<std::string> Envia(bool reenvio = false) {
    // A fresh object per call carries nothing over in memory from an earlier send.
    MultiCTe m(base_, 700);
    m.caFile = f_.Certificado();
    std::vector<std::string> linhas;
    m.exibirLog = [&](const std::string& t, int cor) {
      // The colour becomes a text prefix, so tests can tell outcomes apart by string; a line in
      // another colour gets no prefix.
      linhas.push_back((cor == freight::kCorErro ? "ERRO " : cor == freight::kCorSucesso ? "OK " : "") + t);
    };
    m.Envia(reenvio);
    return linhas;
  }
  // Selects by SOAP action alone, so the bodies of refused loads are in the result too.
  std::vector<std::string> Cargas() {
    std::vector<std::string> r;
    for (const auto& p : f_.Pedidos())
      if (p.soapAction == resp::kAcaoAdicionarCarga) r.push_back(p.body);
    return r;
  }
  static bool Tem(const std::string& texto, const std::string& parte) { return texto.find(parte) != std::string::npos; }
  static std::string Juntas(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& l : v) s += l + "\n";
    return s;
  }

  FakePlataforma f_;
  DocumentosFalsos docs_;
  std::unique_ptr<db::Connection> session_;
  // Declared after `session_` and so destroyed before it.
  db::Database base_;
  int aceitas_ = 0;
  // The number of coming `AdicionarCarga` requests to refuse; set it before `Envia`.
  std::atomic<int> recusas_ = 0;
};

}  // namespace freight::testing
