// The demo's entities carry their CNPJ and CPF as the entity register saves them: through the
// configuration's masks, literals kept ("12.118.785/0001-80", "529.982.247-25"); foreign
// documents as written.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "database/demo/DemoTemplate.h"
#include "platform/db/Connection.h"

namespace fs = std::filesystem;

namespace {

// The register's form of a Brazilian number, worked out here from the masks' layout.
std::string Mascarado(const std::string& d) {
  if (d.size() == 14)
    return d.substr(0, 2) + "." + d.substr(2, 3) + "." + d.substr(5, 3) + "/" + d.substr(8, 4) + "-" + d.substr(12);
  if (d.size() == 11) return d.substr(0, 3) + "." + d.substr(3, 3) + "." + d.substr(6, 3) + "-" + d.substr(9);
  return d;
}

std::string Digitos(const std::string& s) {
  std::string d;
  for (char ch : s)
    if (ch >= '0' && ch <= '9') d += ch;
  return d;
}

class DocumentosCadastroDemo : public ::testing::Test {
protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("talvo-documentos-cadastro-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    database::DemoCredentials cred;
    cred.password = "demo";
    cred.rolePassword = "papel";
    const std::string arquivo = (dir_ / "demo.db").string();
    database::CopyDemoDatabase(arquivo, cred);
    c_ = db::Connection::OpenFile(arquivo);
    c_->Login("DEMO", "demo");
  }
  void TearDown() override {
    c_.reset();
    fs::remove_all(dir_);
  }
  std::string Valor(const std::string& sql) {
    const db::Value v = c_->QueryValue(sql);
    return v.IsNull() ? std::string("(nulo)") : v.AsString();
  }
  fs::path dir_;
  std::unique_ptr<db::Connection> c_;
};

// Every Brazilian number of the register's tables (and of the roles' copies of it) is stored masked.
TEST_F(DocumentosCadastroDemo, EveryBrazilianDocumentOfTheRegisterIsStoredMasked) {
  const struct {
    const char* tabela;
    const char* coluna;
    const char* tipo;  // the person kind's column ("E": abroad), or empty
    bool temLinhas;    // the demo registers some of them
  } campos[] = {
      {"TALVO_VEN.ENTIDADE", "CPF_CNPJ", "TIPO_ENTIDADE", true},
      {"TALVO_FIN.CLIENTE", "CGC", "TIPO_PESSOA", true},
      {"TALVO_FIN.CLIENTE", "CGC_MATRIZ", "", false},
      {"TALVO_MAT.FORNECEDOR", "CGC", "TIPO_PESSOA", true},
      {"TALVO_MAT.FORNECEDOR", "CGC_MATRIZ", "", false},
      {"TALVO_VEN.TRANSPORTADORA", "CGC", "", true},
      {"TALVO_FIN.REPRESENTANTE", "CGC_CPF", "TIPO_PESSOA", false},
      {"TALVO_PEC.PECUARISTA", "CPF_CNPJ", "TIPO_PESSOA", true},
      {"TALVO_PEC.PECUARISTA", "CNPJ", "", false},
  };
  for (const auto& campo : campos) {
    const std::string tipo = *campo.tipo ? campo.tipo : "NULL";
    auto q = c_->Prepare(std::string("SELECT ") + campo.coluna + ", " + tipo + " FROM " + campo.tabela + " WHERE " +
                         campo.coluna + " IS NOT NULL");
    int brasileiros = 0;
    while (q.Step()) {
      const std::string numero = q.Column(0).AsString(), pessoa = q.Column(1).AsString();
      const std::string d = Digitos(numero);
      if (pessoa == "E" || (d.size() != 11 && d.size() != 14)) continue;
      ++brasileiros;
      EXPECT_EQ(numero, Mascarado(d)) << campo.tabela << "." << campo.coluna;
    }
    if (campo.temLinhas) { EXPECT_GT(brasileiros, 0) << campo.tabela << "." << campo.coluna; }
  }
}

// Companies, persons and foreign documents, each in its own form; the roles' copies agree with the entity.
TEST_F(DocumentosCadastroDemo, EachKindKeepsItsOwnForm) {
  const struct {
    const char* sql;
    const char* esperado;
  } casos[] = {
      // Serra Verde, supplier, client and carrier of one entity.
      {"SELECT CGC FROM TALVO_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = 13320", "13.320.456/0001-80"},
      {"SELECT CGC FROM TALVO_FIN.CLIENTE WHERE CODIGO_CLIENTE = 13365", "13.320.456/0001-80"},
      {"SELECT CGC FROM TALVO_VEN.TRANSPORTADORA WHERE SEQUENCIAL_TRANSPORTADORA = 13355", "13.320.456/0001-80"},
      {"SELECT E.CPF_CNPJ FROM TALVO_VEN.ENTIDADE E JOIN TALVO_MAT.FORNECEDOR F ON F.ID_ENTIDADE = E.ID_ENTIDADE"
       " WHERE F.CODIGO_FORNECEDOR = 13320",
       "13.320.456/0001-80"},
      // A person: the CPF's mask.
      {"SELECT CGC FROM TALVO_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = 13005", "529.982.247-25"},
      // Abroad: as written.
      {"SELECT CGC FROM TALVO_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = 13007", "591234567"},
      {"SELECT CGC FROM TALVO_FIN.CLIENTE WHERE CODIGO_CLIENTE = 29", "29"},
      // The companies are not entities of the register: their numbers stay digits.
      {"SELECT CGC FROM TALVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1", "11222333000181"},
  };
  for (const auto& k : casos) EXPECT_EQ(Valor(k.sql), k.esperado) << k.sql;
}

}  // namespace
