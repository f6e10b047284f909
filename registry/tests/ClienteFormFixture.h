#pragma once
// The client role form on the test registry: the entity detail opened on an
// entity and the client form shown over it, the outside services the form
// reaches (postal code, taxpayer registry, shell, file choice) saved before a
// test replaces them and put back after it.
#include <functional>
#include <string>

#include "foundation/C_PesquisaGlobal.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "registry/ServicosRegistro.h"
#include "registry/U_Entidade2_Cliente.h"
#include "registry/U_Entidade2_Detalhe.h"
#include "registry/tests/RegistryFixture.h"

class ClienteFormTest : public RegistryTest {
protected:
  void SetUp() override {
    RegistryTest::SetUp();
    cepAnterior_ = FabricaConsultaCep();
    sefazAnterior_ = FabricaConsultaSefaz();
    shellAnterior_ = AbreNoShell();
    arquivoAnterior_ = EscolheArquivo();
    FabricaConsultaCep() = nullptr;
    FabricaConsultaSefaz() = nullptr;
  }
  void TearDown() override {
    if (c) ui::Free(c);
    if (d) ui::Free(d);
    if (module_.Database1.InTransaction()) module_.Database1.Rollback();
    if (pesquisas_) {
      F_PesquisaGlobal = pesquisa_;
      F_PesquisaGlobal5 = pesquisa5_;
    }
    FabricaConsultaCep() = cepAnterior_;
    FabricaConsultaSefaz() = sefazAnterior_;
    AbreNoShell() = shellAnterior_;
    EscolheArquivo() = arquivoAnterior_;
    RegistryTest::TearDown();
  }
  // The lookup dialogs the form's searches open, made for this test.
  void UsaPesquisas() {
    pesquisas_ = true;
    pesquisa_ = F_PesquisaGlobal;
    pesquisa5_ = F_PesquisaGlobal5;
    F_PesquisaGlobal = app->CreateForm<TF_PesquisaGlobal>();
    F_PesquisaGlobal5 = app->CreateForm<TF_PesquisaGlobal5>();
  }
  // The entity detail on the entity (kept while it stays open), then the client form shown over it.
  TF_Entidade2_Cliente* Abre(int id) {
    if (!d) {
      d = app->CreateForm<TF_Entidade2_Detalhe>();
      d->PreparaDetalhe(id, false);
      d->situacao = "A";
    }
    c = app->CreateForm<TF_Entidade2_Cliente>();
    c->DoShowing();
    return c;
  }
  void Fecha() {
    if (c) ui::Free(c);
    c = nullptr;
    if (d) ui::Free(d);
    d = nullptr;
    if (module_.Database1.InTransaction()) module_.Database1.Commit();
  }
  db::Field& C(const char* campo) { return c->qryCliente.FieldByName(campo); }
  void Config(const std::string& sets) { Sql("UPDATE TALVO.CONFIG_TALVO SET " + sets); }
  // The first column of every row, joined by commas.
  std::string Lista(const std::string& sql) {
    auto q = session_->Prepare(sql);
    std::string out;
    while (q.Step()) out += (out.empty() ? "" : ",") + q.Column(0).AsString();
    return out;
  }
  // Runs a handler as the dispatcher would: true when it stopped with the silent abort.
  static bool Para(const std::function<void()>& f) {
    try {
      f();
    } catch (const ui::EAbort&) {
      return true;
    }
    return false;
  }
  void Pergunta(const std::string& texto, int resposta) {
    messages->ExpectDlg(texto, ui::mtConfirmation, ui::mbYes | ui::mbNo, resposta);
  }

  TF_Entidade2_Detalhe* d = nullptr;
  TF_Entidade2_Cliente* c = nullptr;

private:
  FabricaCep cepAnterior_;
  FabricaSefaz sefazAnterior_;
  AbridorShell shellAnterior_;
  EscolhaArquivo arquivoAnterior_;
  bool pesquisas_ = false;
  TF_PesquisaGlobal* pesquisa_ = nullptr;
  TF_PesquisaGlobal5* pesquisa5_ = nullptr;
};
