// Sending 50 CT-e through the native manager ("Envia" on the CT-e page: each
// CT-e checked, its text built from the database, converted, signed, sent to
// the fake tax authority and its reply applied, one by one), against the CT-e
// engine alone converting, signing and sending the same texts built
// beforehand. Each round sends new numbers.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>
#include <vector>

#include "database/Schema.h"
#include "edoc/U_eDoc_CTeTx2.h"
#include "edoc/U_eDoc_Nativo.h"
#include "edoc/U_eDoc_Tx2.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/fiscal/AccessKey.h"
#include "platform/fiscal/CTe.h"
#include "platform/fiscal/tests/FakeSefaz.h"
#include "platform/fiscal/tests/FiscalTestSupport.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ModalRunner.h"

namespace {

using namespace fiscal::test;

// Both benchmarks share one Ambiente, which holds the fake authority, the configuration file that
// points at it, and a database with the CT-e rows. Before each round NovaRodada puts the rows back
// in typing under fresh numbers, outside the clock. The layer run drives the manager's form, with
// Operador standing in for the person at the screen, and then counts authorised rows. The raw run
// builds the texts first and times only the engine's three steps.
constexpr int kCTe = 50;

// Only the number varies between keys. The CNPJ and the series 1 repeat those of the inserted CT-e
// rows and have to change with them.
std::string Chave(int numero) {
  return fiscal::buildAccessKey({"50", "2612", "11222333000181", "57", "1", std::to_string(numero), "1", "12345678"});
}

struct Ambiente {
  Ambiente() {
    const auto& pki = TestPki::get();
    dir = scratchDir("envio_cte_bench");
    // The authority has to exist before the file is written, because its service addresses are
    // asked of it below.
    sefaz = std::make_unique<FakeSefaz>(schemaDir(), pki.serverCert(), pki.serverKey(), pki.ca());
    // The last section name, MS_2, joins the UF and Ambiente values given above it, and the
    // service addresses that follow land in that section. Change either value and the section name
    // has to follow.
    std::string ini = "[CTE]\nUF=MS\nCNPJ=11222333000181\nAmbiente=2\nDiretorioXmlTomadorServico=" +
                      (dir / "xml").string() + "\nDiretorioLog=" + (dir / "log").string() +
                      "\nCaminhoCertificado=" + pki.clientPfx() + "\nSenhaCertificado=" + pki.password +
                      "\nCaminhoCA=" + pki.ca() + "\n[MS_2]\n";
    for (const char* s : {"CTeRecepcaoSincV4", "CTeConsultaV4", "CTeRecepcaoEventoV4", "CTeStatusServicoV4"})
      ini += std::string(s) + "=" + sefaz->url(s) + "\n";
    ini_ = (dir / "cteConfig.ini").string();
    writeText(ini_, ini);

    conexao = database::NewTestDatabase();
    conexao->CreateUser("faturista", "pw");
    conexao->Login("faturista", "pw");
    conexao->Execute("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF) VALUES (1, "
                     "'Frigorífico', '11222333000181', 'MS')");
    conexao->Execute("INSERT INTO TALVO_NFE.PARAMETROS (CODIGO_EMPRESA, MENSAGEIRO, IDENTIFICACAO_AMBIENTE_NFE) "
                     "VALUES (1, 'N', 2)");
    conexao->Execute("INSERT INTO TALVO_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO) VALUES (90, 'FRETE PESO')");
    conexao->Execute("INSERT INTO TALVO_FIS.CTE_COMPONENTE_TRANSPORTE (ID_CTE_COMPONENTE_TRANSPORTE, CODIGO_MATERIAL) "
                     "VALUES (1, 90)");
    for (int id = 1; id <= kCTe; ++id) {
      // The key is built from the id here, but NovaRodada replaces number and key before anything
      // is sent.
      db::Params p{{"id", id}, {"chave", Chave(id)}};
      // The amounts agree with each other: a base of 1500 at 12 percent gives the 180 of ICMS, and
      // the service total of 1500 is matched by the single component inserted below. Change one
      // and the others must follow.
      conexao->Execute(
          "INSERT INTO TALVO_FIS.CTE (ID_CTE, CODIGO_EMPRESA, SERIE, NUMERO_DOCUMENTO, SITUACAO, FORMA_EMISSAO, FECHADO, "
          "CHAVE_ACESSO, DATA_EMISSAO, VALOR_TOTAL_CARGA, VALOR_PRESTACAO_SERVICO_TOTAL, VALOR_PRESTACAO_SERV_RECEBER, "
          "VERSAO_MODAL, TIPO_AMBIENTE, TIPO_CTE, TIPO_SERVICO, TIPO_IMPRESSAO, CFOP, CFOP_DESCRICAO, "
          "FORMA_PAGAMENTO, FUSO_HORARIO, PROCESSO_EMISSAO_CTE, PROCESSO_EMISSAO_CTE_VERSAO, MODAL, REGIME_TRIBUTARIO, "
          "CIDADE_INI_CMUN, CIDADE_INI_XMUN, CIDADE_INI_UF, CIDADE_FIM_CMUN, CIDADE_FIM_XMUN, CIDADE_FIM_UF, RETIRA, "
          "TOMADOR_PAPEL, EMITENTE_CNPJ, EMITENTE_INSCRICAO_ESTADUAL, EMITENTE_RAZAO_SOCIAL, EMITENTE_LOGRADOURO, "
          "EMITENTE_NUMERO, EMITENTE_BAIRRO, EMITENTE_CIDADE_CODIGO_IBGE, EMITENTE_CIDADE, EMITENTE_CEP, EMITENTE_UF, "
          "REMETENTE_CNPJ, REMETENTE_INSCRICAO_ESTADUAL, REMETENTE_RAZAO_SOCIAL, REMETENTE_LOGRADOURO, "
          "REMETENTE_NUMERO, REMETENTE_BAIRRO, REMETENTE_CIDADE_CODIGO_IBGE, REMETENTE_CIDADE, REMETENTE_CEP, "
          "REMETENTE_UF, REMETENTE_PAIS_CODIGO_IBGE, REMETENTE_PAIS, DESTINATARIO_CNPJ, DESTINATARIO_INSCRI_ESTADUAL, "
          "DESTINATARIO_RAZAO_SOCIAL, DESTINATARIO_LOGRADOURO, DESTINATARIO_NUMERO, DESTINATARIO_BAIRRO, "
          "DESTINATARIO_CIDADE_COD_IBGE, DESTINATARIO_CIDADE, DESTINATARIO_CEP, DESTINATARIO_UF, "
          "DESTINATARIO_PAIS_CODIGO_IBGE, DESTINATARIO_PAIS, PRODUTO_PREDOMINANTE, ICMS_SIMPLES_NACIONAL, ICMS_CST, "
          "ICMS_BASE_CALCULO, ICMS_ALIQUOTA, ICMS_VALOR, MRODO_RNTRC, MRODO_LOTACAO, REM_NAOCONTRIBUINTE_ICMS) VALUES "
          "(:id, 1, '1', :id, 'D', 1, 1, :chave, TO_DATE('05/12/2026 10:00:00', 'DD/MM/YYYY HH24:MI:SS'), 85000, "
          "1500, 1500, '4.00', 2, 0, 0, 1, '5353', 'PRESTACAO DE SERVICO DE TRANSPORTE', 0, '-04:00', 0, "
          "'TALVO 6.0', '01', 3, 5002704, 'CAMPO GRANDE', 'MS', 3550308, 'SAO PAULO', 'SP', 1, 0, "
          "'11222333000181', '283456789', 'FRIGORIFICO EXEMPLO LTDA', 'RUA DAS FLORES', '100', 'CENTRO', 5002704, "
          "'CAMPO GRANDE', '79002000', 'MS', '11222333000181', '283456789', 'FRIGORIFICO EXEMPLO LTDA', "
          "'RUA DAS FLORES', '100', 'CENTRO', 5002704, 'CAMPO GRANDE', '79002000', 'MS', 1058, 'BRASIL', "
          "'22333444000105', 'ISENTO', 'SUPERMERCADO PAULISTA LTDA', 'AV PAULISTA', '5000', 'BELA VISTA', 3550308, "
          "'SAO PAULO', '01310100', 'SP', 1058, 'BRASIL', 'CARNE BOVINA RESFRIADA', 0, '00', 1500, 12, 180, "
          "'12345678', 0, 0)",
          p);
      // The invoice keys use model 55 and numbers 1001 to 1050. They stay the same in each round;
      // only the CT-e numbers move on.
      db::Params d{{"id", id},
                   {"nfe", fiscal::buildAccessKey({"50", "2612", "11222333000181", "55", "1",
                                                   std::to_string(1000 + id), "1", "87654321"})}};
      conexao->Execute("INSERT INTO TALVO_FIS.CTE_DOCUMENTO (ID_CTE_DOCUMENTO, ID_CTE, MODELO, NFE_CHAVE_ACESSO) "
                       "VALUES (:id, :id, 55, :nfe)",
                       d);
      db::Params c{{"id", id}};
      conexao->Execute("INSERT INTO TALVO_FIS.CTE_SERVICO_COMPONENTE (ID_CTE_SERVICO_COMPONENTE, ID_CTE, "
                       "ID_CTE_COMPONENTE_TRANSPORTE, VALOR) VALUES (:id, :id, 1, 1500)",
                       c);
      conexao->Execute("INSERT INTO TALVO_FIS.CTE_CARGA (ID_CTE_CARGA, ID_CTE, CODIGO_UNIDADE_MEDIDA, TIPO_MEDIDA, "
                       "QUANTIDADE) VALUES (:id, :id, '01', 'KG', 12000)",
                       c);
      conexao->Execute("INSERT INTO TALVO_FIS.CTE_MOTORISTA (ID_CTE_MOTORISTA, ID_CTE, NOME, CPF) "
                       "VALUES (:id, :id, 'ANTONIO SILVA', '123.456.789-09')",
                       c);
    }
    // The module borrows the connection through a plain pointer, while conexao remains its owner.
    DataModule_Library = &modulo;
    modulo.Database1.AttachHandle(conexao.get());
  }
  // Detached first, while the connection still exists; the members are destroyed only after this
  // body has run.
  ~Ambiente() { modulo.Database1.DetachHandle(); }

  // The next round's numbers: every CT-e back in typing with the key of its new number, listed under key 15.
  void NovaRodada() {
    ++rodada;
    // The list is emptied before it is filled, so it holds exactly 50 ids and does not grow by 50
    // with each round.
    conexao->Execute("DELETE FROM TALVO.CLAUSULA_IN WHERE CHAVE = 15");
    for (int id = 1; id <= kCTe; ++id) {
      // Round 1 uses 1001 to 1050 and round 2 uses 2001 to 2050. The ranges stay apart as long as
      // kCTe is not above 1000.
      const int numero = rodada * 1000 + id;
      db::Params p{{"id", id}, {"n", numero}, {"ch", Chave(numero)}};
      // Going back to 'D' also clears the 'A' of the round before, so the count of authorised rows
      // in the layer run speaks for the current round alone.
      conexao->Execute("UPDATE TALVO_FIS.CTE SET SITUACAO = 'D', NUMERO_DOCUMENTO = :n, CHAVE_ACESSO = :ch, "
                       "ARQUIVO_CTE = NULL WHERE ID_CTE = :id",
                       p);
      db::Params k{{"id", id}};
      conexao->Execute("INSERT INTO TALVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (15, :id)", k);
    }
  }

  std::filesystem::path dir;
  std::string ini_;
  std::unique_ptr<FakeSefaz> sefaz;
  std::unique_ptr<db::Connection> conexao;
  TDataModule_Library modulo;
  // Never reset, so the raw benchmark goes on from the layer's last round and no number is sent
  // twice to the shared fake authority.
  int rodada = 0;
};

// Built on first use, which falls before either benchmark's loop, so the set-up is not timed.
Ambiente& Base() {
  static Ambiente a;
  return a;
}

// Clicks "Envia" on the page (every CT-e ticked); answers every message with OK.
class Operador : public ui::ModalRunner, public ui::MessageService {
public:
  int Run(ui::Form& form) override {
    // The cast is to a reference, so a modal form of another type throws std::bad_cast and is not
    // silently accepted.
    auto& f = dynamic_cast<TF_eDoc_Frame&>(form);
    f.btnEnvia->Click();
    // Run returns once the click has been handled, so the sending is done by the time the caller
    // gets mrCancel.
    return ui::mrCancel;
  }
  ui::MessageReply Show(const ui::MessageRequest&) override { return {}; }
};

void BM_EnvioCTeNativo_Layer(benchmark::State& state) {
  Ambiente& a = Base();
  // One object plays both parts, and the two scoped guards install it before the first form is
  // created.
  auto operador = std::make_shared<Operador>();
  ui::ScopedModalRunner modal(operador);
  ui::ScopedMessageService mensagens(operador);
  ui::Application app;
  for (auto _ : state) {
    state.PauseTiming();
    a.NovaRodada();
    state.ResumeTiming();
    // Creating the form, loading the configuration and freeing the form are timed in each round.
    // The raw benchmark loads its configuration once, before the loop, so the difference between
    // the two includes these steps.
    auto* f = ui::Form::Create<TF_eDoc_Nativo>(&app);
    f->spdCTe->LoadConfig(a.ini_);
    f->gerenciarCTe();
    ui::Free(f);
    state.PauseTiming();
    // The manager's messages are answered unseen, so success is read from the database: 49
    // authorised rows out of 50 stop the benchmark.
    if (a.conexao->QueryValue("SELECT COUNT(*) FROM TALVO_FIS.CTE WHERE SITUACAO = 'A'").AsInteger() != kCTe) {
      state.SkipWithError("not every CT-e was authorised");
      break;
    }
    state.ResumeTiming();
  }
  // Three rounds of 50 make 150 items, so the reported rate is CT-e per second.
  state.SetItemsProcessed(state.iterations() * kCTe);
}
// Wall-clock time is used because CPU time of the calling thread would leave out the waiting for
// the authority's replies.
BENCHMARK(BM_EnvioCTeNativo_Layer)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EnvioCTeNativo_Raw(benchmark::State& state) {
  Ambiente& a = Base();
  fiscal::CTe cte;
  cte.LoadConfig(a.ini_);
  for (auto _ : state) {
    state.PauseTiming();
    a.NovaRodada();
    std::vector<std::string> textos;
    // The texts carry number and key, so they are rebuilt after each NovaRodada; texts kept from
    // an earlier round would send old numbers. Reading the database for them falls in the paused
    // part.
    for (int id = 1; id <= kCTe; ++id) {
      TCTe c;
      c.id_cte = id;
      MontaTx2CTe(c);
      // The format line has to come before the lines MontaTx2CTe produced, as it tells the
      // converter what follows.
      std::vector<std::string> t{"Formato=tx2"};
      t.insert(t.end(), c.CTe.begin(), c.CTe.end());
      textos.push_back(TextoTx2(t));
    }
    state.ResumeTiming();
    for (const std::string& t : textos) {
      // The calls nest from the inside out: text to XML, then signature, then sending. The
      // signature covers the finished XML, so nothing may alter the document between signing and
      // sending.
      const std::string r = cte.EnviarCTSincrono(cte.AssinarCT(cte.GerarXMLporTX2(t)));
      // Status 100 in the reply means authorised. The reply is not applied to the database, so the
      // rows stay in 'D' and a count like the layer's would find none.
      if (r.find("<cStat>100</cStat>") == std::string::npos) state.SkipWithError("CT-e not authorised");
    }
  }
  state.SetItemsProcessed(state.iterations() * kCTe);
}
BENCHMARK(BM_EnvioCTeNativo_Raw)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
