#pragma once
// Closed CT-e of company 1 ready for the manager's CT-e page (scratch key 15):
// each with a text the CT-e engine accepts and the access key that text gives
// stored on the row, handed to the send in place of the document-text builder.
// The native screen's CT-e engine talks to the fake tax authority of
// platform/fiscal; the service screen to the fake document-manager service.
#include <map>
#include <sstream>

#include "edoc/U_eDocCancelamentoComum.h"
#include "edoc/U_eDoc_CTeEnvio.h"
#include "edoc/tests/eDocFrameTestSupport.h"
#include "platform/fiscal/CTeConverter.h"
#include "platform/fiscal/tests/FakeSefaz.h"
#include "platform/fiscal/tests/FiscalTestSupport.h"

namespace edoc::test {

// The fixture's road CT-e with its number and emission type.
inline std::string TextoCTeEnvio(int numero, int tpEmis = 1) {
  using namespace fiscal::test;
  std::string t = replaceLine(fixture("cte_rodoviario_400.tx2"), "nCT_12=", "nCT_12=" + std::to_string(numero));
  t = replaceLine(t, "tpEmis_15=",
                  "tpEmis_15=" + std::to_string(tpEmis) +
                      (tpEmis == 1 ? std::string()
                                   : "\ndhCont_602=2024-03-05T09:50:00-03:00\n"
                                     "xJust_603=SEFAZ FORA DO AR DESDE AS NOVE HORAS"));
  return t;
}

class CTeEnvioTeste : public ManagerScreenTest {
protected:
  void SetUp() override {
    ManagerScreenTest::SetUp();
    anterior_ = MontaTextoCTeEnvio();
    MontaTextoCTeEnvio() = [this](TCTe& cte, const LogCTe&) {
      const auto it = textos_.find(cte.id_cte);
      if (it == textos_.end()) throw std::runtime_error("CTe sem texto " + std::to_string(cte.id_cte));
      cte.CTe.clear();
      std::istringstream in(it->second);
      bool primeira = true;
      for (std::string l; std::getline(in, l);) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        if (primeira && l == "Formato=tx2") {
          primeira = false;
          continue;
        }
        primeira = false;
        cte.CTe.push_back(l);
      }
      ++montagens_;
    };
    using namespace fiscal::test;
    const auto& pki = TestPki::get();
    dir_ = scratchDir(std::string("cte_envio_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    sefaz_ = std::make_unique<FakeSefaz>(schemaDir(), pki.serverCert(), pki.serverKey(), pki.ca());
    std::string ini = "[CTE]\nUF=SP\nCNPJ=11222333000181\nAmbiente=2\nDiretorioXmlTomadorServico=" +
                      (dir_ / "xml").string() + "\nDiretorioLog=" + (dir_ / "log").string() +
                      "\nCaminhoCertificado=" + pki.clientPfx() + "\nSenhaCertificado=" + pki.password +
                      "\nCaminhoCA=" + pki.ca() + "\n[SP_2]\n";
    for (const char* s : {"CTeRecepcaoSincV4", "CTeConsultaV4", "CTeRecepcaoEventoV4", "CTeStatusServicoV4"})
      ini += std::string(s) + "=" + sefaz_->url(s) + "\n";
    ini_ = (dir_ / "cteConfig.ini").string();
    writeText(ini_, ini);
  }
  void TearDown() override {
    MontaTextoCTeEnvio() = anterior_;
    ManagerScreenTest::TearDown();
  }

  // A closed CT-e of the CT-e page whose stored key is the one its text gives.
  void CTeEnviavel(int id, int numero, const std::string& situacao = "D", int tpEmis = 1, int forma = 1) {
    textos_[id] = TextoCTeEnvio(numero, tpEmis);
    const auto convertidos = fiscal::CTeConverter("https://dfe-portal.svrs.rs.gov.br/cte/qrCode").convert(textos_[id]);
    Sql("INSERT INTO TALVO_FIS.CTE (ID_CTE, CODIGO_EMPRESA, SERIE, NUMERO_DOCUMENTO, SITUACAO, FECHADO, CHAVE_ACESSO, "
        "FORMA_EMISSAO, TOMADOR_PAPEL, DESTINATARIO_ID_ENTIDADE, DESTINATARIO_RAZAO_SOCIAL, EMITENTE_CNPJ, DATA_EMISSAO, "
        "VALOR_TOTAL_CARGA, VERSAO_MODAL) VALUES (:id, 1, '1', :n, :s, 1, :k, :f, 3, 7, 'Mercado Central', "
        "'11222333000181', SYSDATE, 1000, '4.00')",
        {{"id", id}, {"n", numero}, {"s", situacao}, {"k", convertidos.at(0).chave}, {"f", forma}});
    Sql("INSERT INTO TALVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (15, :id)", {{"id", id}});
  }
  std::string Coluna(int id, const std::string& coluna) {
    const db::Value v =
        session->QueryValue("SELECT " + coluna + " FROM TALVO_FIS.CTE WHERE ID_CTE = :id", {{"id", id}});
    return v.IsNull() ? "(null)" : v.AsString();
  }
  // The CT-e now authorised at the fake authority (native) with its protocol on the row.
  void AutorizaNaSefaz(int id) {
    fiscal::CTe motor;
    motor.LoadConfig(ini_);
    const TRetornoManager r = LeRetornoEnvioCTe(motor.EnviarCTSincrono(motor.AssinarCT(motor.GerarXMLporTX2(textos_[id]))));
    Sql("UPDATE TALVO_FIS.CTE SET SITUACAO = 'A', NUMERO_PROTOCOLO = :p WHERE ID_CTE = :id",
        {{"p", r.protocolo}, {"id", id}});
  }

  TF_eDoc_Nativo* NativoCTe() {
    auto* f = Nativo();
    f->spdCTe->LoadConfig(ini_);
    return f;
  }

  // The CT-e page of `f` opened with its list, `acao` run on it; the log kept.
  void NaPaginaCTe(TF_eDoc_Frame* f, const std::function<void()>& acao) {
    dialogs->On(f->ClassName(), [&](ui::Form&) {
      acao();
      log_.clear();
      vermelhas_.clear();
      const auto linhas = f->RichProgresso->Lines();
      for (int i = 0; i < static_cast<int>(linhas.size()); ++i) {
        log_ += linhas[static_cast<size_t>(i)] + "\n";
        if (f->RichProgresso->LineColor(i) == QColor(255, 0, 0) && !linhas[static_cast<size_t>(i)].empty())
          vermelhas_ += linhas[static_cast<size_t>(i)] + "\n";
        if (f->RichProgresso->LineColor(i) == QColor(0, 0x80, 0) && !linhas[static_cast<size_t>(i)].empty())
          verdes_ += linhas[static_cast<size_t>(i)] + "\n";
      }
      return ui::mrCancel;
    });
    f->gerenciarCTe();
  }
  bool NoLog(const std::string& linha) const { return log_.find(linha) != std::string::npos; }

  // The cancellation dialog answered with `justificativa` and "&OK".
  void RespondeCancelamento(const std::string& justificativa) {
    for (const char* nome : {"TF_eDocNFeCancelamento", "TF_eDocCancelamento"})
      dialogs->On(nome, [=](ui::Form& form) {
        auto& d = dynamic_cast<TF_eDocCancelamentoComum&>(form);
        d.MemoJustificativaCancelamento->SetText(justificativa);
        d.BotaoOK->Click();
        return ui::mrOk;
      });
  }

  std::map<int, std::string> textos_;
  int montagens_ = 0;
  std::string log_, vermelhas_, verdes_;
  std::filesystem::path dir_;
  std::string ini_;
  std::unique_ptr<fiscal::test::FakeSefaz> sefaz_;

private:
  MontagemTextoCTe anterior_;
};

}  // namespace edoc::test
