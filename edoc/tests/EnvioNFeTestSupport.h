#pragma once
// Notes ready to send on load list 10: each with a text the NF-e engine
// accepts and the access key that text gives stored on the note, handed to
// the send in place of the document-text builder.
#include <map>
#include <sstream>

#include "edoc/U_eDoc_NFeEnvio.h"
#include "edoc/U_eDoc_NFeTx2Monta.h"
#include "edoc/tests/eDocFrameTestSupport.h"
#include "platform/fiscal/NFe.h"
#include "platform/fiscal/tests/FiscalTestSupport.h"

namespace edoc::test {

// The fixture's issuer's note with its number and emission form.
inline std::string TextoNotaEnvio(int numero, int forma) {
  using namespace fiscal::test;
  std::string t = replaceLine(fixture("nota_dois_itens.tx2"), "nNF_B08=", "nNF_B08=" + std::to_string(numero));
  if (forma != 1)
    t = replaceLine(t, "tpEmis_B22=1",
                    "tpEmis_B22=" + std::to_string(forma) +
                        "\ndhCont_B28=2024-03-05T14:00:00-03:00\nxJust_B29=SEFAZ INDISPONIVEL PARA AUTORIZACAO");
  return t;
}

class EnvioNFeTeste : public ManagerScreenTest {
protected:
  void SetUp() override {
    ManagerScreenTest::SetUp();
    anterior_ = MontaTextoNFeEnvio();
    MontaTextoNFeEnvio() = [this](TNFe& nfe, const OpcoesTx2NFe& opcoes) {
      ambiente_ = opcoes.ambiente;
      const auto it = textos_.find(nfe.id_nota);
      if (it == textos_.end()) throw std::runtime_error("nota sem texto " + std::to_string(nfe.id_nota));
      nfe.NFe.clear();
      std::istringstream in(it->second);
      for (std::string l; std::getline(in, l);) nfe.NFe.push_back(l);
      ++montagens_;
      if (falhaAoGravar_) throw std::runtime_error("Problemas ao gravar o arquivo TX2 da NFe!");
    };
    Romaneio(10);
  }
  void TearDown() override {
    MontaTextoNFeEnvio() = anterior_;
    ManagerScreenTest::TearDown();
  }

  // A note of load list 10 whose stored key is the one its text gives.
  void NotaEnviavel(int id, int numero, int forma = 1, const std::string& situacao = "D") {
    Nota(id, 10, numero, situacao, forma);
    textos_[id] = TextoNotaEnvio(numero, forma);
    fiscal::NFe conversor;
    conversor.setDiretorioEsquemas(fiscal::test::schemaDir());
    conversor.ConverterLoteParaXml(textos_[id]);
    Sql("UPDATE TALVO_NFE.NOTA_FISCAL SET CHAVE_ACESSO = :k WHERE ID_NOTA_FISCAL = :id",
        {{"k", conversor.ChavesDoUltimoLote().front()}, {"id", id}});
  }
  std::string ChaveDe(int id) { return Coluna(id, "CHAVE_ACESSO"); }
  std::string Coluna(int id, const std::string& coluna) {
    const db::Value v = session->QueryValue(
        "SELECT " + coluna + " FROM TALVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :id", {{"id", id}});
    return v.IsNull() ? "(null)" : v.AsString();
  }

  // Opens the load-list page of `f`, runs `antes` (mode, ticks), clicks "Envia"; the log's text.
  std::string EnviaNa(TF_eDoc_Frame* f, const std::function<void()>& antes = {}) {
    Lista(10);
    std::string log;
    dialogs->On(f->ClassName(), [&](ui::Form&) {
      if (antes) antes();
      f->btnEnvia->Click();
      vermelhas_ = 0;
      const auto linhas = f->RichProgresso->Lines();
      for (int i = 0; i < static_cast<int>(linhas.size()); ++i) {
        log += linhas[static_cast<size_t>(i)] + "\n";
        if (f->RichProgresso->LineColor(i) == QColor(255, 0, 0) && !linhas[static_cast<size_t>(i)].empty())
          ++vermelhas_;
      }
      return ui::mrCancel;
    });
    f->gerenciarRomaneio();
    return log;
  }

  std::map<int, std::string> textos_;
  bool falhaAoGravar_ = false;
  int vermelhas_ = 0;  // red lines with text
  int montagens_ = 0;
  std::string ambiente_;  // the environment the last build was given

private:
  MontagemTextoNFe anterior_;
};

}  // namespace edoc::test
