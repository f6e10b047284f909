#pragma once
// Notes of load list 10 authorised at the authority each manager talks to: the
// fake tax authority of platform/fiscal (native manager, through the NF-e
// engine) and the fake document-manager service (service manager), with the
// manager screens set up for them and the cancellation dialog answered.
#include <QColor>
#include <filesystem>

#include "edoc/U_eDocCancelamentoComum.h"
#include "edoc/tests/EnvioNFeTestSupport.h"
#include "platform/fiscal/tests/FakeSefaz.h"
#include "platform/fiscal/tests/FiscalTestSupport.h"

namespace edoc::test {

enum class Tela { Nativa, Servico };
inline const char* NomeTela(Tela t) { return t == Tela::Nativa ? "nativa" : "servico"; }

class EventosNFeTeste : public EnvioNFeTeste {
protected:
  void SetUp() override {
    EnvioNFeTeste::SetUp();
    using namespace fiscal::test;
    const auto& pki = TestPki::get();
    dir_ = scratchDir(std::string("eventos_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    sefaz_ = std::make_unique<FakeSefaz>(schemaDir(), pki.serverCert(), pki.serverKey(), pki.ca());
    std::string ini = "[NFE]\nUF=SP\nCNPJ=11222333000181\nAmbiente=2\nDiretorioEsquemas=" + schemaDir() +
                      "\nDiretorioXmlDestinatario=" + (dir_ / "xml").string() +
                      "\nDiretorioLog=" + (dir_ / "log").string() + "\nCaminhoCertificado=" + pki.clientPfx() +
                      "\nSenhaCertificado=" + pki.password + "\nCaminhoCA=" + pki.ca() + "\n[SP_2]\n";
    for (const char* s : {"NFeAutorizacao4", "NFeRetAutorizacao4", "NFeConsultaProtocolo4", "NFeStatusServico4",
                          "NFeRecepcaoEvento4", "NFeInutilizacao4"})
      ini += std::string(s) + "=" + sefaz_->url(s) + "\n";
    ini += "[AN_2]\nNFeRecepcaoEvento4=" + sefaz_->url("NFeRecepcaoEvento4") + "\n";
    ini_ = (dir_ / "nfeConfig.ini").string();
    writeText(ini_, ini);
  }

  // The company on the manager of `t` (the service one switched to the fake service).
  void UsaTela(Tela t) {
    tela_ = t;
    if (t == Tela::Servico && !servico) ServicoNoAr();
  }
  TF_eDoc_Frame* CriaTela() {
    if (tela_ == Tela::Nativa) {
      auto* f = Nativo();
      f->spdNFe->LoadConfig(ini_);
      return f;
    }
    return Servico();
  }

  // A note of load list 10 authorised where the screen of `tela_` will look for it.
  void NotaAutorizada(int id, int numero) {
    NotaEnviavel(id, numero);
    const std::string chave = ChaveDe(id);
    std::string protocolo;
    if (tela_ == Tela::Nativa) {
      fiscal::NFe motor;
      motor.LoadConfig(ini_);
      const std::string xml = motor.AssinarNota(motor.ConverterLoteParaXml(textos_[id]));
      const TRetornoManager envio = LeRetornoEnvio(motor.EnviarNF("1", xml));
      const TRetornoRecibo recibo = LeRetornoRecibo(motor.ConsultarRecibo(envio.recibo), 1);
      protocolo = recibo.protNFe.at(0).protocolo;
    } else {
      servico->adicionaNotaNFe(chave, "autorizada");
      for (const auto& n : servico->notasNFe())
        if (n.chave == chave) protocolo = n.protocolo;
    }
    Sql("UPDATE TALVO_NFE.NOTA_FISCAL SET SITUACAO = 'A', PROTOCOLO = :p WHERE ID_NOTA_FISCAL = :id",
        {{"p", protocolo}, {"id", id}});
  }

  // The screen's load-list page opened with every note ticked; `acao` runs on it.
  void NaTela(const std::function<void(TF_eDoc_Frame*)>& acao) {
    Lista(10);
    auto* f = CriaTela();
    dialogs->On(f->ClassName(), [&](ui::Form&) {
      f->b_SelecionarTodos->Click();
      acao(f);
      log_.clear();
      vermelho_.clear();
      const auto linhas = f->RichProgresso->Lines();
      for (size_t i = 0; i < linhas.size(); ++i) {
        log_ += linhas[i] + "\n";
        if (!linhas[i].empty() && f->RichProgresso->LineColor(static_cast<int>(i)) == QColor(255, 0, 0))
          vermelho_ += linhas[i] + "\n";
      }
      return ui::mrCancel;
    });
    f->gerenciarRomaneio();
  }

  // The cancellation dialog answered with `justificativa` and "&OK"; `antes` sees it first.
  void RespondeCancelamento(const std::string& justificativa,
                            const std::function<void(TF_eDocCancelamentoComum&)>& antes = {}) {
    for (const char* nome : {"TF_eDocNFeCancelamento", "TF_eDocCancelamento"})
      dialogs->On(nome, [=](ui::Form& form) {
        auto& d = dynamic_cast<TF_eDocCancelamentoComum&>(form);
        if (antes) antes(d);
        d.MemoJustificativaCancelamento->SetText(justificativa);
        d.BotaoOK->Click();
        return ui::mrOk;
      });
  }

  Tela tela_ = Tela::Nativa;
  std::filesystem::path dir_;
  std::string ini_;
  std::unique_ptr<fiscal::test::FakeSefaz> sefaz_;
  std::string log_;
  std::string vermelho_;  // the log's red lines
};

}  // namespace edoc::test
