// The postal-code lookup against the fake supplier's service over HTTPS:
// only "99999-999" is asked, what is found lands once in the town and
// postal-code tables, a service that cannot be reached gives 9 with nothing
// kept, the address search fills the grid, and the digest is the MD5 the
// service expects.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>

#include "database/Schema.h"
#include "foundation/U_Datamodule_Library.h"
#include "platform/db/Connection.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/testing/ScreenTest.h"
#include "services/U_CEP.h"
#include "services/WS_CEP.h"
#include "services/tests/FakeServicos.h"

namespace {

using services::testing::FakeServicos;

// Sets a deployment setting through its environment variable for one test
// (hashCepSufixo: TALVO_HASH_CEP_SUFIXO).
class Ajuste {
public:
  // Builds the variable name by putting an underscore before each capital and upper-casing
  // everything, so "caServicoCep" becomes TALVO_CA_SERVICO_CEP.
  Ajuste(const char* chave, const std::string& valor) : nome_("TALVO_") {
    for (const char* p = chave; *p; ++p) {
      if (std::isupper(static_cast<unsigned char>(*p))) nome_ += '_';
      nome_ += static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
    }
    // The old value is copied into a string before setenv, which may invalidate the pointer from
    // getenv. tinha_ tells a variable that was unset from one that was set but empty, so the
    // destructor can put back either state.
    if (const char* v = std::getenv(nome_.c_str())) anterior_ = v, tinha_ = true;
    ::setenv(nome_.c_str(), valor.c_str(), 1);
  }
  ~Ajuste() {
    if (tinha_) ::setenv(nome_.c_str(), anterior_.c_str(), 1);
    else ::unsetenv(nome_.c_str());
  }

private:
  std::string nome_, anterior_;
  bool tinha_ = false;
};

// Gives each test its own database session, fake service and settings. The members are built
// before SetUp runs, so the environment already points at the fake when the first form is created.
class Cep : public ui::testing::ScreenTest {
protected:
  void SetUp() override {
    ScreenTest::SetUp();
    session_ = database::NewTestDatabase();
    previous_ = DataModule_Library;
    // The global is swapped for the fixture's own module, and previous_ keeps the old pointer for
    // TearDown. session_ still owns the connection; the module is only handed a raw pointer to it.
    DataModule_Library = &module_;
    module_.Database1.AttachHandle(session_.get());
    session_->Execute("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC)"
                      " VALUES (1, 'FRIGORIFICO DEMO LTDA', '11.222.333/0001-81')");
    session_->Execute("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(1); END;");
    // The row names no CODIGO_MUNICIPIO_IBGE, yet the first test expects the service's CAMPO
    // GRANDE to be matched to this ID 1.
    session_->Execute("INSERT INTO TALVO_FIN.CIDADE (ID_CIDADE, CODIGO, DESCRICAO, UF) VALUES (1, 1, 'CAMPO GRANDE', 'MS')");
    fake_.AdicionaEndereco({"5002704", "79002000", "RUA 14 DE JULHO", "MS", "CAMPO GRANDE", "CENTRO"});
    // Two addresses share one town, which lets the tests check both that DOURADOS is added once
    // and that a search returns two rows.
    fake_.AdicionaEndereco({"5003702", "79800000", "RUA MARCELINO PIRES", "MS", "DOURADOS", "CENTRO"});
    fake_.AdicionaEndereco({"5003702", "79800001", "RUA HAYEL BON FAKER", "MS", "DOURADOS", "JARDIM CARAMURU"});
    fake_.AdicionaEndereco({"ABC", "79999000", "RUA SEM CODIGO", "MS", "VILA NOVA", "CENTRO"});
  }
  void TearDown() override {
    // Detach comes before session_.reset(), otherwise the module would be left holding a pointer
    // to a destroyed connection.
    module_.Database1.DetachHandle();
    DataModule_Library = previous_;
    session_.reset();
    ScreenTest::TearDown();
  }
  int64_t Conta(const std::string& sql) { return session_->QueryValue(sql).AsInteger(); }

  // Must stay declared above host_ and ca_: their initialisers call it, and members are built in
  // declaration order.
  FakeServicos fake_;
  Ajuste host_{"servicoCep", fake_.Endereco()};
  Ajuste ca_{"caServicoCep", fake_.Certificado()};
  // The literal digest expected in the MD5 test holds for this prefix and the suffix below;
  // changing either one means a new literal.
  Ajuste prefixo_{"hashCepPrefixo", "P1"};
  Ajuste codigo_{"hashCepCodigo", "Z"};
  Ajuste sufixo_{"hashCepSufixo", "SUF1234"};
  std::unique_ptr<db::Connection> session_;
  TDataModule_Library module_;
  TDataModule_Library* previous_ = nullptr;
};

TEST_F(Cep, OnlyACodeWrittenWithItsDashIsAskedAndGoesAsEightDigits) {
  auto* f = ui::Form::Create<TF_CEP>(app.get());
  for (const char* errado : {"79002000", "7900-2000", "79002-00", "7900a-000", "", " 79002-000"})
    EXPECT_EQ(f->Consulta(errado), -1) << errado;
  // -1 is also the answer for a code the service doesn't know, so the return value alone would not
  // show that these were turned down before any request went out.
  EXPECT_TRUE(fake_.Pedidos().empty());
  EXPECT_EQ(f->Consulta("79002-000"), 0);
  ASSERT_EQ(fake_.Pedidos().size(), 1u);
  const auto p = fake_.Pedidos()[0];
  EXPECT_EQ(p.path, services::testing::kCaminhoCep);
  EXPECT_EQ(p.soapAction, "urn:U_PLV-IPLVCep#ConsultaCep");
  EXPECT_EQ(FakeServicos::Parametro(p.body, "cep"), "79002000");
  EXPECT_NE(p.body.find("xsi:type=\"xsd:string\""), std::string::npos) << p.body;
  EXPECT_EQ(FakeServicos::Parametro(p.body, "pHashAut"), HashAutCep(*session_));
  EXPECT_EQ(FakeServicos::Parametro(p.body, "pInfo").rfind("SR:", 0), 0u);
  // The known town is taken, not added again; the code is added with its dash.
  EXPECT_EQ(f->Dados.IDCidade, 1);
  EXPECT_EQ(f->Dados.CEP, "79002-000");
  EXPECT_EQ(f->Dados.Endereco, "RUA 14 DE JULHO");
  EXPECT_EQ(f->Dados.Bairro, "CENTRO");
  EXPECT_EQ(f->Dados.Municipio, "CAMPO GRANDE");
  EXPECT_EQ(f->Dados.UF, "MS");
  EXPECT_EQ(f->Dados.CodigoMunicipio, "5002704");
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.CIDADE"), 1);
  EXPECT_EQ(session_->QueryValue("SELECT LOGRADOURO || '|' || BAIRRO || '|' || CODIGO_CIDADE FROM TALVO_FIN.CEP"
                                 " WHERE CEP = '79002-000'").AsString(),
            "RUA 14 DE JULHO|CENTRO|1");
  EXPECT_EQ(f->Consulta("79003-000"), -1);  // unknown to the service
  // The record still held 79002-000 from the lookup before; a failed lookup has to clear it.
  EXPECT_EQ(f->Dados.CEP, "");
  ui::Free(f);
}

TEST_F(Cep, ANewTownAndItsCodeAreStoredOnceAndAnExistingCodeIsLeftAsItIs) {
  // Street, district and town code all differ from what the service sends for 79800-001, so an
  // overwrite would show in the stored street checked below.
  session_->Execute("INSERT INTO TALVO_FIN.CEP (CEP, LOGRADOURO, BAIRRO, CODIGO_CIDADE)"
                    " VALUES ('79800-001', 'R. Hayel Bon Faker', 'Caramuru', 77)");
  auto* f = ui::Form::Create<TF_CEP>(app.get());
  ASSERT_EQ(f->Consulta("79800-000"), 0);
  const double id = f->Dados.IDCidade;
  EXPECT_GE(id, 100000);  // from the sequence, above the hand-kept towns
  // CODIGO is expected to equal the new ID. The cast to int64_t is needed because std::to_string
  // on a double would add six decimals.
  EXPECT_EQ(session_->QueryValue("SELECT CODIGO || '|' || DESCRICAO || '|' || UF || '|' || CODIGO_MUNICIPIO_IBGE"
                                 " FROM TALVO_FIN.CIDADE WHERE ID_CIDADE = :i", {{"i", id}}).AsString(),
            std::to_string(static_cast<int64_t>(id)) + "|DOURADOS|MS|5003702");
  ASSERT_EQ(f->Consulta("79800-000"), 0);
  ASSERT_EQ(f->Consulta("79800-001"), 0);
  EXPECT_EQ(f->Dados.IDCidade, id);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.CIDADE WHERE DESCRICAO = 'DOURADOS'"), 1);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.CEP WHERE CEP = '79800-000'"), 1);
  EXPECT_EQ(session_->QueryValue("SELECT LOGRADOURO FROM TALVO_FIN.CEP WHERE CEP = '79800-001'").AsString(),
            "R. Hayel Bon Faker");
  // A town code that is no number stores nothing and says 9.
  EXPECT_EQ(f->Consulta("79999-000"), 9);
  EXPECT_EQ(f->Dados.CEP, "");
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.CIDADE WHERE DESCRICAO = 'VILA NOVA'"), 0);
  ui::Free(f);
}

TEST_F(Cep, AServiceThatCannotBeReachedOrRefusesGivesNineWithNothingKept) {
  auto* f = ui::Form::Create<TF_CEP>(app.get());
  {
    // Hides the fixture's address until the block ends, when the destructor restores it, so each
    // block tests one failure. The form already exists, so the setting has to be read at each
    // Consulta and not kept from creation.
    Ajuste fora("servicoCep", "https://127.0.0.1:1");
    EXPECT_EQ(f->Consulta("79002-000"), 9);
  }
  {
    Ajuste semHost("servicoCep", "");
    EXPECT_EQ(f->Consulta("79002-000"), 9);
  }
  {
    Ajuste semSufixo("hashCepSufixo", "");
    EXPECT_EQ(f->Consulta("79002-000"), 9);
  }
  // Here the service is reached but demands a digest other than the one sent. It comes last
  // because the demand stays on fake_ for the rest of the test.
  fake_.ExigeHash("0123456789ABCDEF0123456789ABCDEF");  // a fault
  EXPECT_EQ(f->Consulta("79002-000"), 9);
  EXPECT_EQ(f->Dados.CEP, "");
  EXPECT_EQ(f->Dados.IDCidade, 0);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.CEP"), 0);
  ui::Free(f);
}

TEST_F(Cep, TheDigestIsTheUpperCaseMd5OfThePiecesAndTheInstallation) {
  EXPECT_EQ(GeraHashAut("TALVO_T11222333000181Z"), "2FB5A63D91A2DFBCCABFCDA06CF4E26E");
  std::string nome = session_->DatabaseName();
  for (char& ch : nome) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  // The CGC loses its punctuation: 11.222.333/0001-81 is appended as 11222333000181 to the
  // upper-cased database name.
  EXPECT_EQ(IdentificacaoBase(*session_), nome + "11222333000181");
  EXPECT_EQ(HashAutCep(*session_), GeraHashAut(nome + "11222333000181Z"));
  // No company 9 was inserted, so there is no CGC to build an identification from and the result
  // is empty.
  session_->Execute("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(9); END;");
  EXPECT_EQ(IdentificacaoBase(*session_), "");
  EXPECT_EQ(InformacaoSessao(*session_).find(" UC:" + session_->SessionUser()) != std::string::npos, true);
  // One character is too short for the prefix, whereas the fixture's two-character "P1" is
  // accepted.
  Ajuste curto("hashCepPrefixo", "P");
  EXPECT_THROW(GeraHashAut("x"), std::runtime_error);
}

TEST_F(Cep, TheSearchFillsTheGridAndOkLooksTheChosenCodeUp) {
  auto* f = ui::Form::Create<TF_CEP>(app.get());
  int vezes = 0;
  // Runs each time Pesquisa shows the form, and vezes picks the round: cancel gives -2, OK on an
  // empty grid gives -1, and a search followed by OK gives 0.
  dialogs->On("TF_CEP", [&](ui::Form& form) {
    auto& c = static_cast<TF_CEP&>(form);
    ++vezes;
    if (vezes == 1) return static_cast<int>(ui::mrCancel);
    if (vezes == 2) {
      c.btnOK->Click();  // an empty grid
      return c.GetModalResult();
    }
    c.edtUF->SetText("ms");
    c.edtMunicipio->SetText("dourados");
    c.edtLimite->SetValue(5);
    c.mnLocalizar->Click();
    EXPECT_EQ(c.CDS.RecordCount(), 2);
    EXPECT_EQ(c.CDS.FieldByName("Cep").AsString(), "79800-000");
    EXPECT_EQ(c.CDS.FieldByName("Bairro").AsString(), "CENTRO");
    // Pending messages are handled first so that the screenshot shows the filled grid.
    ui::Application::ProcessMessages();
    EXPECT_FALSE(ui::SaveReviewShot(&c, "TF_CEP").empty());
    // Moves to the second row, 79800-001, so the test fails if OK takes the first row instead of
    // the current one.
    c.CDS.Next();
    c.mnOK->Click();
    return c.GetModalResult();
  });
  EXPECT_EQ(f->Pesquisa(), -2);
  EXPECT_EQ(f->Pesquisa(), -1);
  EXPECT_EQ(f->Pesquisa(), 0);
  EXPECT_EQ(f->Dados.CEP, "79800-001");
  EXPECT_EQ(f->Dados.Bairro, "JARDIM CARAMURU");
  const auto pedidos = fake_.Pedidos();
  // One address search and one code lookup, both from the third round; the cancelled round and the
  // empty-grid round sent nothing.
  ASSERT_EQ(pedidos.size(), 2u);
  EXPECT_EQ(pedidos[0].soapAction, "urn:U_PLV-IPLVCep#ConsultaEndereco");
  EXPECT_EQ(FakeServicos::Parametro(pedidos[0].body, "uf"), "MS");  // typed in upper case
  EXPECT_EQ(FakeServicos::Parametro(pedidos[0].body, "limit"), "5");
  EXPECT_EQ(FakeServicos::Parametro(pedidos[1].body, "cep"), "79800001");
  ui::Free(f);
}

// What the callers get through their hooks: the same lookup, its record copied.
TEST_F(Cep, TheCallersLookupIsTheFormsAndFollowsItsRecord) {
  // Dados here has to follow every call, failed ones included: 00000-000 is well formed but not
  // registered in the fake, so it gives -1 and empties the street copied before.
  auto c = CriaConsultaCep();
  EXPECT_EQ(c->Consulta("79002-000"), 0);
  EXPECT_EQ(c->Dados.Endereco, "RUA 14 DE JULHO");
  EXPECT_EQ(c->Consulta("00000-000"), -1);
  EXPECT_EQ(c->Dados.Endereco, "");
}

}  // namespace
