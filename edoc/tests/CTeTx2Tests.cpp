// The CT-e document text built from the database: golden texts per layout
// version, each converted and checked by the CT-e engine, the rules of its
// keys, and the checks before sending.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "edoc/U_eDoc_CTeTx2.h"
#include "edoc/U_eDoc_NFeTx2.h"
#include "edoc/U_eDoc_Tx2.h"
#include "edoc/tests/BaseEdocTeste.h"
#include "platform/fiscal/AccessKey.h"
#include "platform/fiscal/CTeConverter.h"

namespace edoc::test {
namespace {

using Linhas = std::vector<std::string>;

// Builds the CT-e text from database rows and checks it in three ways: against golden files, by
// the presence and value of single keys, and by passing it through the conversion engine. SetUp
// stores one complete CT-e, and a test changes a few columns, calls Monta and looks at the
// returned lines. Changes add up within a test until Reinicia restores the starting rows. The last
// test checks ValidaCamposCTe in the same way, through its result and the lines it logs.
const char* const kEnvCsrt = "TALVO_CSRT_RESP_TECNICO";
const char* const kCsrt = "G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO";
const char* const kHomologacao = "CT-E EMITIDO EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL";

// The id of the CT-e that InsereCTe stores. The SQL texts repeat it as the literal 700, so the two
// have to change together.
constexpr int kCTe = 700;

// The default number gives the key of the stored CT-e and has to agree with its NUMERO_DOCUMENTO,
// emitter CNPJ, series and month of issue. Other numbers give keys for the CT-e it refers to, such
// as 90 and 91 for the complemented ones.
std::string ChaveCTe(int numero = 101) {
  return fiscal::buildAccessKey({"50", "2612", "11222333000181", "57", "1", std::to_string(numero), "1", "12345678"});
}
// Previous documents of two other carriers.
std::string ChaveAnterior(const std::string& cnpj, int numero) {
  // The CNPJ inside the key is what ties a previous document to its carrier, so it has to be one
  // of the two stored in ENTIDADE.
  return fiscal::buildAccessKey({"35", "2611", cnpj, "57", "1", std::to_string(numero), "1", "87654321"});
}

// Reads in binary so that the CR LF line ends survive for the comparison. A file that cannot be
// opened gives an empty string, which makes the golden comparison fail instead of throwing.
std::string Le(const std::string& caminho) {
  std::ifstream in(caminho, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Holds the database rows of one CT-e, the environment variable behind the hash of the technical
// responsible, and the helpers that build the text and search its lines.
class CTeTx2Tests : public BaseEdocTeste {
protected:
  void SetUp() override {
    BaseEdocTeste::SetUp();
    // The earlier value is copied into a string because setenv may invalidate the pointer from
    // getenv. The flag tells a variable that was empty from one that was not set.
    if (const char* v = std::getenv(kEnvCsrt)) csrtAnterior_ = v, tinhaCsrt_ = true;
    setenv(kEnvCsrt, kCsrt, 1);
    InsereCTe();
  }
  // Puts the variable back as it was, or removes it if it did not exist, so that later tests in
  // the same process do not inherit the value set here.
  void TearDown() override {
    if (tinhaCsrt_)
      setenv(kEnvCsrt, csrtAnterior_.c_str(), 1);
    else
      unsetenv(kEnvCsrt);
    BaseEdocTeste::TearDown();
  }

  // A road CT-e of MS carrying an NF-e and a paper invoice, with a toll
  // component, cargo, insurance, a toll voucher, two previous documents of two
  // emitters, five vehicles (the fourth a traction one) and two drivers.
  void InsereCTe() {
    // With the hash switched on here, every text carries it unless a test turns it off.
    Sql("INSERT INTO TALVO_NFE.PARAMETROS (CODIGO_EMPRESA, ENVIA_HASH_RESP_TECNICO, ID_CSRT_RESP_TECNICO, "
        "CNPJ_RESP_TECNICO, NOME_RESP_TECNICO, EMAIL_RESP_TECNICO, FONE_RESP_TECNICO) "
        "VALUES (1, 1, '01', '44555666000199', 'SUPORTE TALVO', 'suporte@talvo.com.br', '6730001000')");
    // Several values are chosen for the tests. The environment is 2, the sender is the taker (role
    // 0) and has the same data as the emitter, the addressee has ISENTO as registration, and the
    // dispatcher has a name but neither CNPJ nor CPF. The version starts at 4.00.
    Sql("INSERT INTO TALVO_FIS.CTE (ID_CTE, CODIGO_EMPRESA, SERIE, NUMERO_DOCUMENTO, SITUACAO, FORMA_EMISSAO, "
        "CHAVE_ACESSO, DATA_EMISSAO, VALOR_TOTAL_CARGA, VALOR_PRESTACAO_SERVICO_TOTAL, VALOR_PRESTACAO_SERV_RECEBER, "
        "OBSERVACOES_GERAIS, VERSAO_MODAL, TIPO_AMBIENTE, TIPO_CTE, TIPO_SERVICO, TIPO_IMPRESSAO, CFOP, CFOP_DESCRICAO, "
        "FORMA_PAGAMENTO, FUSO_HORARIO, PROCESSO_EMISSAO_CTE, PROCESSO_EMISSAO_CTE_VERSAO, MODAL, REGIME_TRIBUTARIO, "
        "CIDADE_INI_CMUN, CIDADE_INI_XMUN, CIDADE_INI_UF, CIDADE_FIM_CMUN, CIDADE_FIM_XMUN, CIDADE_FIM_UF, RETIRA, "
        "TOMADOR_PAPEL, "
        "EMITENTE_CNPJ, EMITENTE_INSCRICAO_ESTADUAL, EMITENTE_RAZAO_SOCIAL, EMITENTE_NOME_FANTASIA, EMITENTE_LOGRADOURO, "
        "EMITENTE_NUMERO, EMITENTE_BAIRRO, EMITENTE_CIDADE_CODIGO_IBGE, EMITENTE_CIDADE, EMITENTE_CEP, EMITENTE_UF, "
        "EMITENTE_FONE, "
        "REMETENTE_CNPJ, REMETENTE_INSCRICAO_ESTADUAL, REMETENTE_RAZAO_SOCIAL, REMETENTE_LOGRADOURO, REMETENTE_NUMERO, "
        "REMETENTE_BAIRRO, REMETENTE_CIDADE_CODIGO_IBGE, REMETENTE_CIDADE, REMETENTE_CEP, REMETENTE_UF, "
        "REMETENTE_PAIS_CODIGO_IBGE, REMETENTE_PAIS, REM_NAOCONTRIBUINTE_ICMS, "
        "EXPEDIDOR_RAZAO_SOCIAL, "
        "DESTINATARIO_CNPJ, DESTINATARIO_INSCRI_ESTADUAL, DESTINATARIO_RAZAO_SOCIAL, DESTINATARIO_LOGRADOURO, "
        "DESTINATARIO_NUMERO, DESTINATARIO_BAIRRO, DESTINATARIO_CIDADE_COD_IBGE, DESTINATARIO_CIDADE, "
        "DESTINATARIO_CEP, DESTINATARIO_UF, DESTINATARIO_PAIS_CODIGO_IBGE, DESTINATARIO_PAIS, "
        "PRODUTO_PREDOMINANTE, ICMS_SIMPLES_NACIONAL, ICMS_CST, ICMS_BASE_CALCULO, ICMS_ALIQUOTA, ICMS_VALOR, "
        "MRODO_RNTRC, MRODO_DATA_PREVISAO_ENTREGA, MRODO_LOTACAO) VALUES "
        "(700, 1, '1', 101, 'D', 1, :chave, TO_DATE('05/12/2026 10:00:00', 'DD/MM/YYYY HH24:MI:SS'), 85000, 1500, "
        "1500, 'CARGA DE CARNE BOVINA RESFRIADA', '4.00', 2, 0, 0, 1, '5353', 'PRESTACAO DE SERVICO DE TRANSPORTE', "
        "0, '-04:00', 0, 'TALVO 6.0', '01', 3, "
        "5002704, 'CAMPO GRANDE', 'MS', 3550308, 'SAO PAULO', 'SP', 1, 0, "
        "'11222333000181', '283456789', 'FRIGORIFICO EXEMPLO LTDA', 'EXEMPLO', 'RUA DAS FLORES', '100', 'CENTRO', "
        "5002704, 'CAMPO GRANDE', '79002000', 'MS', '6733334444', "
        "'11222333000181', '283456789', 'FRIGORIFICO EXEMPLO LTDA', 'RUA DAS FLORES', '100', 'CENTRO', 5002704, "
        "'CAMPO GRANDE', '79002000', 'MS', 1058, 'BRASIL', 0, "
        "'EXPEDIDOR SEM DOCUMENTO', "
        "'22333444000105', 'ISENTO', 'SUPERMERCADO PAULISTA LTDA', 'AV PAULISTA', '5000', 'BELA VISTA', 3550308, "
        "'SAO PAULO', '01310100', 'SP', 1058, 'BRASIL', "
        "'CARNE BOVINA RESFRIADA', 0, '00', 1500, 12, 180, "
        "'12345678', TO_DATE('08/12/2026', 'DD/MM/YYYY'), 0)",
        {{"chave", ChaveCTe()}});
    // The first document is an NF-e known by its key alone; the second, of model 1, has no key and
    // is described by series, number, date and values.
    Sql("INSERT INTO TALVO_FIS.CTE_DOCUMENTO (ID_CTE_DOCUMENTO, ID_CTE, MODELO, NFE_CHAVE_ACESSO) VALUES (1, 700, 55, "
        ":nfe)",
        {{"nfe", fiscal::buildAccessKey({"50", "2612", "11222333000181", "55", "1", "1234", "1", "87654321"})}});
    Sql("INSERT INTO TALVO_FIS.CTE_DOCUMENTO (ID_CTE_DOCUMENTO, ID_CTE, MODELO, SERIE, NUMERO, DATA_EMISSAO, "
        "BASE_CALCULO_ICMS, VALOR_ICMS, BASE_CALCULO_ICMS_ST, VALOR_ICMS_ST, VALOR_TOTAL_PRODUTOS, VALOR_TOTAL, "
        "CODIGO_NATUREZA_OPERACAO) VALUES (2, 700, 1, '1', '4321', TO_DATE('04/12/2026', 'DD/MM/YYYY'), 1000, 120, 0, "
        "0, 1000, 1000, '5101')");
    Sql("INSERT INTO TALVO_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO) VALUES (90, 'FRETE PESO DE CARGA REFRIGERADA')");
    Sql("INSERT INTO TALVO_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO) VALUES (91, 'PEDAGIO')");
    Sql("INSERT INTO TALVO_FIS.CTE_COMPONENTE_TRANSPORTE (ID_CTE_COMPONENTE_TRANSPORTE, CODIGO_MATERIAL) VALUES (1, 90)");
    Sql("INSERT INTO TALVO_FIS.CTE_COMPONENTE_TRANSPORTE (ID_CTE_COMPONENTE_TRANSPORTE, CODIGO_MATERIAL) VALUES (2, 91)");
    // The components add up to the service value of the CT-e: 1200 + 300 = 1500.
    Sql("INSERT INTO TALVO_FIS.CTE_SERVICO_COMPONENTE (ID_CTE_SERVICO_COMPONENTE, ID_CTE, ID_CTE_COMPONENTE_TRANSPORTE, "
        "VALOR) VALUES (1, 700, 1, 1200), (2, 700, 2, 300)");
    Sql("INSERT INTO TALVO_FIS.CTE_CARGA (ID_CTE_CARGA, ID_CTE, CODIGO_UNIDADE_MEDIDA, TIPO_MEDIDA, QUANTIDADE) VALUES "
        "(1, 700, '01', 'KG', 12000), (2, 700, '09', 'CAIXAS', 480)");
    Sql("INSERT INTO TALVO_FIS.CTE_SEGURO (ID_CTE_SEGURO, ID_CTE, RESPONSAVEL_SEGURO, NOME_SEGURADORA, NUMERO_APOLICE, "
        "NUMERO_AVERBACAO, VALOR_CARGA) VALUES (1, 700, 4, 'SEGURADORA EXEMPLO', '123456', '999', 85000)");
    // Both CNPJs are stored with punctuation here, unlike those in the CT-e row.
    Sql("INSERT INTO TALVO_FIS.CTE_VALE_PEDAGIO (ID_CTE_VALE_PEDAGIO, ID_CTE, CNPJ_FORNECEDOR, NUMERO_COMPROVANTE, "
        "CNPJ_PAGAMENTO) VALUES (1, 700, '12.345.678/0001-95', '555', '11.222.333/0001-81')");
    Sql("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, RG_INSCRICAO, UF) VALUES "
        "(31, 'TRANSPORTADORA PRIMEIRA LTDA', '33444555000172', '111222333444', 'SP'), "
        "(32, 'TRANSPORTADORA SEGUNDA LTDA', '55666777000130', '222333444555', 'PR')");
    // The third row has no key and must leave no trace: the tests expect two previous documents,
    // not three.
    Sql("INSERT INTO TALVO_FIS.CTE_DOCANTERIOR (ID_CTE_DOCANTERIOR, ID_CTE, CHAVE_ACESSO) VALUES (1, 700, :a), "
        "(2, 700, :b), (3, 700, NULL)",
        {{"a", ChaveAnterior("33444555000172", 10)}, {"b", ChaveAnterior("55666777000130", 20)}});
    // Per vehicle: id, plate, TIPO_RODADO and capacity. Ids 1 and 2 have type 03 and the others
    // 00, so an order by type differs from the order by id. The fifth is one more than the text
    // takes.
    const char* veiculos[][4] = {{"1", "AAA1A11", "03", "25000"}, {"2", "BBB2B22", "03", "26000"},
                                 {"3", "CCC3C33", "00", "27000"}, {"4", "DDD4D44", "00", "28000"},
                                 {"5", "EEE5E55", "00", "29000"}};
    for (const auto& v : veiculos)
      Sql(std::string("INSERT INTO TALVO_FIS.CTE_VEICULO (ID_CTE_VEICULO, ID_CTE, CODIGO_EQUIPAMENTO, RENAVAM, "
                      "PLACA_VEICULO, TARA_KG, CAPACIDADE_KG, CAPACIDADE_M3, TIPO_PROPRIEDADE_VEICULO, TIPO_RODADO, "
                      "TIPO_CARROCERIA, UF) VALUES (") +
          v[0] + ", 700, " + v[0] + ", '12345', '" + v[1] + "', 9000, " + v[3] + ", 80, 'P', '" + v[2] +
          "', '02', 'MS')");
    // Makes vehicle 2 a third party's. The punctuated CNPJ, the short RNTRC and the lower-case
    // 'isento' give the text something to normalise.
    Sql("UPDATE TALVO_FIS.CTE_VEICULO SET TIPO_PROPRIEDADE_VEICULO = 'T', TIPO_PROPRIETARIO = 'J', "
        "CNPJ_CPF_PROPRIETARIO = '55.666.777/0001-30', RNTRC_PROPRIETARIO = '4321', RAZAO_SOCIAL_PROPRIETARIO = "
        "'AGREGADO LTDA', INSCRICAO_PROPRIETARIO = 'isento', UF_PROPRIETARIO = 'PR' WHERE ID_CTE_VEICULO = 2");
    // Id 2 is inserted before id 1, so a text in order of insertion would show the drivers the
    // wrong way round.
    Sql("INSERT INTO TALVO_FIS.CTE_MOTORISTA (ID_CTE_MOTORISTA, ID_CTE, NOME, CPF) VALUES "
        "(2, 700, 'JOAO PEREIRA', '987.654.321-00'), (1, 700, 'ANTONIO SILVA', '123.456.789-09')");
  }

  // Empties the tables that InsereCTe and TornaComplemento fill, then inserts the starting rows
  // again. A table added to either has to be listed here too, or the fixed ids would be inserted
  // twice. The version returns to 4.00, so callers set theirs afterwards. The trip order tables
  // are not emptied.
  void Reinicia() {
    for (const char* t : {"TALVO_NFE.PARAMETROS", "TALVO_FIS.CTE", "TALVO_FIS.CTE_DOCUMENTO", "TALVO_MAT.MATERIAL",
                          "TALVO_FIS.CTE_COMPONENTE_TRANSPORTE", "TALVO_FIS.CTE_SERVICO_COMPONENTE",
                          "TALVO_FIS.CTE_CARGA", "TALVO_FIS.CTE_SEGURO", "TALVO_FIS.CTE_VALE_PEDAGIO",
                          "TALVO_VEN.ENTIDADE", "TALVO_FIS.CTE_DOCANTERIOR", "TALVO_FIS.CTE_VEICULO",
                          "TALVO_FIS.CTE_MOTORISTA", "TALVO_FIS.CTE_COMPLEMENTO",
                          "TALVO_FIS.CTE_COMPLEMENTO_COMPONENTE"})
      Sql(std::string("DELETE FROM ") + t);
    InsereCTe();
  }
  // Gives the single value of a query as text, with NULL turned into an empty string, so an empty
  // result does not tell the two apart. The base method has to be named in full because the static
  // Valor of this class hides it.
  std::string Valor_(const std::string& sql) {
    const db::Value v = BaseEdocTeste::Valor(sql);
    return v.IsNull() ? std::string() : v.AsString();
  }
  // Sets the version on the CT-e row itself, which is what the text is built from here.
  void Versao(const std::string& v) {
    Sql("UPDATE TALVO_FIS.CTE SET VERSAO_MODAL = :v WHERE ID_CTE = 700", {{"v", v}});
  }
  // A complement CT-e of one or two CT-e, each with one component (and no previous documents).
  void TornaComplemento(int quantos = 2) {
    // Expects the starting rows, since the complement rows it inserts have fixed ids; a second
    // call needs Reinicia in between.
    Sql("DELETE FROM TALVO_FIS.CTE_DOCANTERIOR");
    Sql("UPDATE TALVO_FIS.CTE SET TIPO_CTE = 1, CHAVE_ACESSO_COMPLEMENTO = :k WHERE ID_CTE = 700",
        {{"k", ChaveCTe(90)}});
    Sql("INSERT INTO TALVO_FIS.CTE_COMPLEMENTO (ID_CTE_COMPLEMENTO, ID_CTE, CHAVE_ACESSO_COMPLEMENTO) VALUES "
        "(1, 700, :a), (2, 700, :b)",
        {{"a", ChaveCTe(90)}, {"b", ChaveCTe(91)}});
    Sql("INSERT INTO TALVO_FIS.CTE_COMPLEMENTO_COMPONENTE (ID_CTE_COMPLEMENTO_COMPONENTE, ID_CTE_COMPLEMENTO, "
        "ID_CTE_COMPONENTE_TRANSPORTE, VALOR) VALUES (1, 1, 1, 150), (2, 2, 2, 35.5)");
    // Removing the second complemented CT-e leaves its component row without a parent, so the
    // value 35.5 has no block to appear in.
    if (quantos == 1) Sql("DELETE FROM TALVO_FIS.CTE_COMPLEMENTO WHERE ID_CTE_COMPLEMENTO = 2");
  }

  // Builds the text of the stored CT-e through MontaTx2CTe, which also writes it to ARQUIVO_TX2.
  // Messages are collected with their colour when a log is given and dropped otherwise. The
  // pointer is used during the call, so a local vector will do.
  TCTe Monta(std::vector<std::pair<std::string, int>>* log = nullptr) {
    TCTe cte;
    cte.id_cte = kCTe;
    cte.chave_acesso = ChaveCTe();
    MontaTx2CTe(cte, [log](const std::string& t, int cor) {
      if (log) log->emplace_back(t, cor);
    });
    return cte;
  }
  // The text as the engine converts it: one CT-e, its XML.
  static std::string Converte(const TCTe& cte) {
    // The built text lacks the format line the engine expects, so it is put in front here. A text
    // the engine refuses makes convert throw, and that ends the test unless the caller catches it.
    const fiscal::CTeConverter conversor("https://dfe-portal.svrs.rs.gov.br/cte/qrCode");
    const auto convertidos = conversor.convert("Formato=tx2\r\n" + TextoTx2(cte.CTe));
    // EXPECT and not ASSERT, because an ASSERT cannot be used in a function that returns a value;
    // the next line therefore has to cope with an empty list.
    EXPECT_EQ(1u, convertidos.size());
    return convertidos.empty() ? std::string() : convertidos[0].xml;
  }
  // Returns a marker text for a missing key, so that it cannot be mistaken for a key written with
  // an empty value.
  static std::string Valor(const Linhas& l, const std::string& chave) {
    std::string v;
    return ValorTx2(l, chave, v) ? v : std::string("<ausente>");
  }
  static bool Tem(const Linhas& l, const std::string& chave) {
    std::string v;
    return ValorTx2(l, chave, v);
  }
  // Collects every value of a repeated key in text order, as for vehicles or drivers. The equals
  // sign belongs to the prefix, so a key does not also match a longer one that begins with it.
  static std::vector<std::string> Todos(const Linhas& l, const std::string& chave) {
    std::vector<std::string> r;
    const std::string prefixo = chave + "=";
    for (const auto& s : l)
      if (s.rfind(prefixo, 0) == 0) r.push_back(s.substr(prefixo.size()));
    return r;
  }
  // Lines without an equals sign are the ones that open and close blocks, such as
  // incluirinfCTeComp and salvarCTe. Counting them gives the number of blocks.
  static std::vector<std::string> Marcadores(const Linhas& l) {
    std::vector<std::string> r;
    for (const auto& s : l)
      if (s.find('=') == std::string::npos) r.push_back(s);
    return r;
  }
  // Compares the text, with a final line end added, byte for byte with the stored file. With the
  // environment variable set, the file is rewritten first and the comparison then reads it back,
  // so such a run accepts whatever was built.
  void ConfereGolden(const TCTe& cte, const std::string& nome) {
    const std::string caminho = std::string(TALVO_SOURCE_DIR) + "/edoc/tests/fixtures/" + nome;
    const std::string texto = TextoTx2(cte.CTe) + "\r\n";
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // when Le opens it.
    if (std::getenv("TALVO_UPDATE_GOLDEN")) std::ofstream(caminho, std::ios::binary) << texto;
    EXPECT_EQ(texto, Le(caminho)) << nome << ": TALVO_UPDATE_GOLDEN=1 rewrites the golden text";
  }

  std::string csrtAnterior_;
  bool tinhaCsrt_ = false;
};

TEST_F(CTeTx2Tests, GoldenTextOfEachLayoutVersionIsConvertedAndCheckedByTheEngine) {
  // The three versions run on the same rows: nothing but VERSAO_MODAL changes, and each build
  // replaces the stored text of the one before.
  for (const char* versao : {"2.00", "3.00", "4.00"}) {
    SCOPED_TRACE(versao);
    Versao(versao);
    const TCTe cte = Monta();
    EXPECT_EQ(ChaveCTe(), cte.chave_acesso);
    ConfereGolden(cte, std::string("cte-normal-") + versao + ".tx2");
    const std::string xml = Converte(cte);
    EXPECT_NE(std::string::npos, xml.find(std::string("versao=\"") + versao + "\""));
    // The identifier in the XML is the key with CTe in front, so key and text have to agree.
    EXPECT_NE(std::string::npos, xml.find("Id=\"CTe" + ChaveCTe() + "\""));
    // The stored text is the built one.
    EXPECT_EQ(TextoTx2(cte.CTe), Valor_("SELECT ARQUIVO_TX2 FROM TALVO_FIS.CTE WHERE ID_CTE = 700"));
  }
}

TEST_F(CTeTx2Tests, GoldenComplementTextOfEachVersionIsConvertedByTheEngine) {
  for (const char* versao : {"2.00", "3.00", "4.00"}) {
    SCOPED_TRACE(versao);
    // Layout 3.00 complements one CT-e only.
    const int complementados = std::string(versao) == "3.00" ? 1 : 2;
    // The order matters: the rows are restored, turned into a complement, and then given the
    // version, because restoring them sets 4.00 again.
    Reinicia();
    TornaComplemento(complementados);
    Versao(versao);
    const TCTe cte = Monta();
    ConfereGolden(cte, std::string("cte-complemento-") + versao + ".tx2");
    // The XML is not used; the call is there for the checks inside Converte and for the exception
    // on a refused text.
    Converte(cte);
    const auto m = Marcadores(cte.CTe);
    // No transported or other documents and no components of the service value.
    for (const char* bloco : {"incluirInfNFe", "incluirInfNF", "incluirInfOutros", "incluirComp"})
      EXPECT_EQ(m.end(), std::find(m.begin(), m.end(), bloco)) << bloco;
    const auto blocos = std::count(m.begin(), m.end(), "incluirinfCTeComp");
    // Version 2.00 gives 2 blocks, 3.00 gives 1, and 4.00 gives 2 + 1 = 3. The extra block has no
    // component, so the count of components on the next line stays at 2.
    EXPECT_EQ(complementados + (std::string(versao) == "4.00" ? 1 : 0), blocos);
    EXPECT_EQ(complementados, std::count(m.begin(), m.end(), "incluircompComp"));
    // chCTE_1414: in the main group in 3.00, in one more complement block in 4.00.
    const auto salvarCTe = std::find(cte.CTe.begin(), cte.CTe.end(), "salvarCTe");
    const Linhas principal(cte.CTe.begin(), salvarCTe);
    const Linhas partes(salvarCTe, cte.CTe.end());
    EXPECT_EQ(std::string(versao) == "3.00", Tem(principal, "CHCTE_1414"));
    EXPECT_EQ(std::string(versao) == "4.00", Tem(partes, "CHCTE_1414"));
  }
}

TEST_F(CTeTx2Tests, PartyNamesFollowTheEnvironmentAndTheVersion) {
  struct Caso {
    const char* versao;
    int ambiente;
    // Null stands for the stored names. In 4.00 all three keys, the addressee's included, are
    // expected to carry the same name; sender and emitter share it in the rows, so the case does
    // not tell which of them it comes from.
    const char* nome;  // what xNome_97, _115 and _202 carry
  } casos[] = {{"2.00", 2, kHomologacao},
               {"3.00", 2, kHomologacao},
               {"4.00", 2, "FRIGORIFICO EXEMPLO LTDA"},
               {"2.00", 1, nullptr}};
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.versao) + " ambiente " + std::to_string(c.ambiente));
    Versao(c.versao);
    Sql("UPDATE TALVO_FIS.CTE SET TIPO_AMBIENTE = :a WHERE ID_CTE = 700", {{"a", c.ambiente}});
    const Linhas l = Monta().CTe;
    if (c.nome) {
      EXPECT_EQ(c.nome, Valor(l, "XNOME_97"));
      EXPECT_EQ(c.nome, Valor(l, "XNOME_115"));
      EXPECT_EQ(c.nome, Valor(l, "XNOME_202"));
    } else {
      EXPECT_EQ("FRIGORIFICO EXEMPLO LTDA", Valor(l, "XNOME_97"));
      // The addressee's name differs from the sender's, which shows that outside environment 2
      // each party has its own.
      EXPECT_EQ("SUPERMERCADO PAULISTA LTDA", Valor(l, "XNOME_202"));
    }
    // The dispatcher has neither CNPJ nor CPF: no name, whatever the environment.
    EXPECT_FALSE(Tem(l, "XNOME_168"));
  }
  // With a CNPJ the dispatcher's name follows the rule too.
  Versao("2.00");
  // The name stored for the dispatcher has not changed; the CNPJ alone brings the key into the
  // text.
  Sql("UPDATE TALVO_FIS.CTE SET TIPO_AMBIENTE = 2, EXPEDIDOR_CNPJ = '33444555000172' WHERE ID_CTE = 700");
  EXPECT_EQ(kHomologacao, Valor(Monta().CTe, "XNOME_168"));
}

TEST_F(CTeTx2Tests, IcmsKeysByCstAndSimplesNacional) {
  Versao("4.00");
  // An exemption value and a benefit code are present in every case, so whether their keys appear
  // depends on the CST and the Simples Nacional flag, not on missing data.
  Sql("UPDATE TALVO_FIS.CTE SET VALOR_DESONERACAO_ICMS = 10, CODIGO_BENEFICIO_ICMS = 'MS800001' WHERE ID_CTE = 700");
  struct Caso {
    const char* cst;
    // A nullable value, because NULL is a case of its own: it differs both from 0 and from 1.
    db::Value simples;
    std::vector<const char*> presentes, ausentes;
  } casos[] = {
      {"45", 0, {"VICMSDESON_524", "CBENEF_525"}, {"CST_618", "CST_609", "INDSN_635"}},
      {"41", 0, {"CST_618", "VICMSDESON_524", "CBENEF_525"}, {"CST_609"}},
      {"00", db::Value(), {}, {"CST_609", "VBC_610", "INDSN_635", "VICMSDESON_524"}},
      {"00", 1, {"INDSN_635"}, {"CST_609", "VBC_610"}},
      {"90", 0, {"CST_624", "VBC_626", "VICMSDESON_528"}, {"CST_630"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string("CST ") + c.cst + (c.simples.IsNull() ? " simples null" : ""));
    Sql("UPDATE TALVO_FIS.CTE SET ICMS_CST = :cst, ICMS_SIMPLES_NACIONAL = :sn WHERE ID_CTE = 700",
        {{"cst", c.cst}, {"sn", c.simples}});
    const TCTe cte = Monta();
    for (const char* k : c.presentes) EXPECT_TRUE(Tem(cte.CTe, k)) << k;
    for (const char* k : c.ausentes) EXPECT_FALSE(Tem(cte.CTe, k)) << k;
    if (!c.simples.IsNull()) {
      Converte(cte);
      continue;
    }
    // Without the flag the CT-e has no tax group at all: the engine refuses it.
    try {
      // Reaching the line after this call is the failure: the engine has to throw, and its message
      // has to name the missing group.
      Converte(cte);
      ADD_FAILURE() << "the engine took a CT-e without taxes";
    } catch (const std::exception& e) {
      EXPECT_NE(std::string::npos, std::string(e.what()).find("imp ausente")) << e.what();
    }
  }
  // CST 90 starting in another state than the emitter's; 2.00 writes no exemption keys.
  Sql("UPDATE TALVO_FIS.CTE SET ICMS_CST = '90', ICMS_SIMPLES_NACIONAL = 0, CIDADE_INI_UF = 'SP' WHERE ID_CTE = 700");
  // The trip now starts in SP and the emitter is in MS, so CST 90 moves from the _624 keys to the
  // _630 ones, and its exemption value from _528 to _530.
  const Linhas outra = Monta().CTe;
  EXPECT_TRUE(Tem(outra, "CST_630"));
  EXPECT_TRUE(Tem(outra, "VICMSDESON_530"));
  EXPECT_FALSE(Tem(outra, "CST_624"));
  Versao("2.00");
  const Linhas l = Monta().CTe;
  EXPECT_TRUE(Tem(l, "CST_630"));
  EXPECT_FALSE(Tem(l, "VICMSDESON_530"));
}

TEST_F(CTeTx2Tests, FiveVehiclesAreWrittenAsFourWithTractionFirst) {
  Versao("2.00");
  const TCTe cte = Monta();
  // The first four by id are kept, which drops EEE5E55, and then those of type 00 go ahead of
  // those of type 03. Within each type the order of the ids remains: 3, 4, 1, 2.
  EXPECT_EQ((std::vector<std::string>{"CCC3C33", "DDD4D44", "AAA1A11", "BBB2B22"}), Todos(cte.CTe, "PLACA_334"));
  // Runs parallel to the plates above: CCC3C33 and DDD4D44 have 1, AAA1A11 and BBB2B22 have 0.
  EXPECT_EQ((std::vector<std::string>{"1", "1", "0", "0"}), Todos(cte.CTe, "TPVEIC_339"));
  // The third party's vehicle carries its owner; renavam and RNTRC are padded.
  EXPECT_EQ((std::vector<std::string>{"55666777000130"}), Todos(cte.CTe, "CNPJ_345"));
  EXPECT_EQ((std::vector<std::string>{"ISENTO"}), Todos(cte.CTe, "IE_348"));
  EXPECT_EQ((std::vector<std::string>{"00004321"}), Todos(cte.CTe, "RNTRC_346"));
  EXPECT_EQ("000012345", Valor(cte.CTe, "RENAVAM_333"));
  // Drivers in the order of their ids, CPF digits.
  EXPECT_EQ((std::vector<std::string>{"12345678909", "98765432100"}), Todos(cte.CTe, "CPF_355"));
  // 3.00: plates and drivers as observations.
  Versao("3.00");
  const Linhas l = Monta().CTe;
  // Four plates and not five, so the limit holds in this form too, followed by the two drivers.
  EXPECT_EQ((std::vector<std::string>{"PLACA", "PLACA", "PLACA", "PLACA", "MOTORISTA", "MOTORISTA"}),
            Todos(l, "XCAMPO_89"));
  EXPECT_FALSE(Tem(l, "PLACA_334"));
}

TEST_F(CTeTx2Tests, PreviousDocumentsGoUnderTheFirstEmitterOnly) {
  Versao("4.00");
  const TCTe cte = Monta();
  const auto m = Marcadores(cte.CTe);
  // The two keys come from different carriers, yet there is one emitter block with both documents
  // in it. The emitter is taken from the first key, and the second carrier's CNPJ is not written.
  EXPECT_EQ(1, std::count(m.begin(), m.end(), "incluiremiDocAnt"));
  EXPECT_EQ(2, std::count(m.begin(), m.end(), "incluiridDocAntEle"));
  EXPECT_EQ((std::vector<std::string>{"33444555000172"}), Todos(cte.CTe, "CNPJ_284"));
  EXPECT_EQ("TRANSPORTADORA PRIMEIRA LTDA", Valor(cte.CTe, "XNOME_288"));
  EXPECT_EQ((std::vector<std::string>{ChaveAnterior("33444555000172", 10), ChaveAnterior("55666777000130", 20)}),
            Todos(cte.CTe, "CHCTE_1410"));
  // A named role: the addressee emitted them.
  Sql("UPDATE TALVO_FIS.CTE SET EMISSOR_DOC_ANTERIOR_PAPEL = 3 WHERE ID_CTE = 700");
  // A role set on the CT-e takes precedence over the CNPJ inside the keys: role 3 gives the
  // addressee's CNPJ and state.
  const Linhas l = Monta().CTe;
  EXPECT_EQ((std::vector<std::string>{"22333444000105"}), Todos(l, "CNPJ_284"));
  EXPECT_EQ("SP", Valor(l, "UF_287"));
  // A multimodal service writes them as linked CT-e instead.
  Sql("UPDATE TALVO_FIS.CTE SET TIPO_SERVICO = 4 WHERE ID_CTE = 700");
  const Linhas mm = Monta().CTe;
  EXPECT_FALSE(Tem(mm, "CHCTE_1410"));
  // The same two documents under another key; the row without a key is left out here as well.
  EXPECT_EQ(2u, Todos(mm, "CHCTEMULTIMODAL_1415").size());
  // The key of the transported NF-e disappears too with this type of service.
  EXPECT_FALSE(Tem(mm, "CHAVE_156"));
}

TEST_F(CTeTx2Tests, TakerIndicatorAndAnotherTaker) {
  Versao("4.00");
  struct Caso {
    db::Value naoContribuinte;
    const char* ie;
    const char* indicador;
  } casos[] = {{1, "283456789", "9"}, {0, " ISENTO ", "2"}, {0, "283456789", "1"}, {0, nullptr, nullptr},
               {db::Value(), "283456789", nullptr}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.ie ? c.ie : "sem IE");
    // The sender's columns are changed because the stored CT-e has the sender as taker.
    Sql("UPDATE TALVO_FIS.CTE SET REM_NAOCONTRIBUINTE_ICMS = :n, REMETENTE_INSCRICAO_ESTADUAL = :ie WHERE ID_CTE = 700",
        {{"n", c.naoContribuinte}, {"ie", c.ie ? db::Value(c.ie) : db::Value()}});
    // The fallback text is the one Valor returns for a missing key, so a null indicator means that
    // the key must not be there.
    EXPECT_EQ(c.indicador ? c.indicador : "<ausente>", Valor(Monta().CTe, "INDIETOMA_1406"));
  }
  Versao("2.00");
  EXPECT_FALSE(Tem(Monta().CTe, "INDIETOMA_1406"));
  // Another party takes the service.
  Versao("4.00");
  // Role 4 takes the taker from the TOMADOR columns, and the indicator from
  // TOM_NAOCONTRIBUINTE_ICMS with that taker's registration. The sender's registration is restored
  // because the loop above left it NULL.
  Sql("UPDATE TALVO_FIS.CTE SET TOMADOR_PAPEL = 4, TOMADOR_CNPJ = '33444555000172', TOMADOR_INSCRICAO_ESTADUAL = "
      "'111222333444', TOMADOR_RAZAO_SOCIAL = 'TOMADOR LTDA', TOMADOR_LOGRADOURO = 'RUA A', TOMADOR_NUMERO = '1', "
      "TOMADOR_BAIRRO = 'CENTRO', TOMADOR_CIDADE_CODIGO_IBGE = 3550308, TOMADOR_CIDADE = 'SAO PAULO', TOMADOR_UF = "
      "'SP', TOM_NAOCONTRIBUINTE_ICMS = 0, REMETENTE_INSCRICAO_ESTADUAL = '283456789' WHERE ID_CTE = 700");
  const TCTe cte = Monta();
  // The two taker groups exclude each other: TOMA_38 comes with the full data of the other party
  // and TOMA_36 goes.
  EXPECT_FALSE(Tem(cte.CTe, "TOMA_36"));
  EXPECT_EQ("4", Valor(cte.CTe, "TOMA_38"));
  EXPECT_EQ("TOMADOR LTDA", Valor(cte.CTe, "XNOME_42"));
  EXPECT_EQ("1", Valor(cte.CTe, "INDIETOMA_1406"));
  Converte(cte);
}

// One CT-e is carried through substitution, split, annulment reference, pick-up place and
// annulment. Each step relies on the columns left by the earlier ones, so the steps cannot be
// reordered or run alone.
TEST_F(CTeTx2Tests, SubstituteAnnulmentSplitAndPickUpKeysByVersion) {
  // The substituted CT-e had the sender as taker; this one has the addressee.
  Sql("INSERT INTO TALVO_FIS.CTE (ID_CTE, CODIGO_EMPRESA, TOMADOR_PAPEL) VALUES (650, 1, 0)");
  Sql("UPDATE TALVO_FIS.CTE SET TIPO_CTE = 3, TOMADOR_PAPEL = 3, DEST_NAOCONTRIBUINTE_ICMS = 0, ID_CTE_SUBSTITUIDO = 650, "
      "CTESUB_CH_ACESSO_CTE_ORIGINAL = :orig, CTESUB_TOMADOR_ICMS = 1, CTESUB_CHV_NFE_EMITIDO_TOMADOR = 1, "
      "CTESUB_CH_ACESSO_NFE = :nfe, CTESUB_CHV_CTE_EMITIDO_TOMADOR = 1, CTESUB_CH_ACESSO_CTE = :outro, "
      "DIFA_BASE_CALC_UF_DESTINO = 1500, DIFA_ALIQUOTA_UF_DESTINO = 18, DIFA_ALIQUOTA_INTERESTADUAL = 12, "
      "DIFA_PERCENTUAL_PARTILHA = 100, DIFA_VALOR_ICMS_UF_DESTINO = 90, DIFA_VALOR_ICMS_UF_INICIO = 0, "
      "DIFA_PERCENTUAL_COMBATE_POBRE = 0, DIFA_VALOR_COMBATE_POBREZA = 0 WHERE ID_CTE = 700",
      {{"orig", ChaveCTe(80)},
       {"nfe", fiscal::buildAccessKey({"35", "2611", "22333444000105", "55", "1", "77", "1", "11112222"})},
       {"outro", ChaveCTe(81)}});
  Versao("4.00");
  TCTe cte = Monta();
  EXPECT_EQ(ChaveCTe(80), Valor(cte.CTe, "CHCTE_452"));
  // Role 0 on the substituted CT-e against role 3 on this one: the taker changed, so the indicator
  // is written.
  EXPECT_EQ("1", Valor(cte.CTe, "INDALTERATOMA_1412"));
  // Both documents of the taker are flagged and have keys; the NF-e wins and the CT-e is not
  // referred to.
  EXPECT_TRUE(Tem(cte.CTe, "REFNFE_454"));
  EXPECT_FALSE(Tem(cte.CTe, "REFCTE_463"));
  EXPECT_EQ("18.00", Valor(cte.CTe, "PICMSUFFIM_677"));
  // A zero is written as a value once the split applies; what leaves the keys out is the rate, as
  // a later step shows.
  EXPECT_EQ("0.00", Valor(cte.CTe, "VFCPUFFIM_683"));
  EXPECT_NE(std::string::npos, Converte(cte).find("<infCteSub>"));
  // The same taker as the substituted CT-e: no indicator; 3.00 writes the CT-e reference.
  // The taker's own document is a CT-e now (one reference only).
  Sql("UPDATE TALVO_FIS.CTE SET TOMADOR_PAPEL = 3 WHERE ID_CTE = 650");
  // Clearing the flag is enough to bring in the CT-e reference, although the NF-e key is still
  // stored.
  Sql("UPDATE TALVO_FIS.CTE SET CTESUB_CHV_NFE_EMITIDO_TOMADOR = 0 WHERE ID_CTE = 700");
  Versao("3.00");
  cte = Monta();
  EXPECT_FALSE(Tem(cte.CTe, "INDALTERATOMA_1412"));
  EXPECT_EQ(ChaveCTe(81), Valor(cte.CTe, "REFCTE_463"));
  EXPECT_FALSE(Tem(cte.CTe, "REFNFE_454"));
  Converte(cte);
  // No split rate: none of the eight keys.
  Sql("UPDATE TALVO_FIS.CTE SET DIFA_ALIQUOTA_UF_DESTINO = 0 WHERE ID_CTE = 700");
  // The base of 1500 and the other split values are still stored, so the rate for the destination
  // state decides by itself.
  EXPECT_FALSE(Tem(Monta().CTe, "VBCUFFIM_676"));

  // 2.00: an annulment reference when the taker pays no ICMS, and the pick-up place.
  Sql("UPDATE TALVO_FIS.CTE SET CTESUB_TOMADOR_ICMS = 0, CTESUB_CH_ACESSO_ANULACAO = :anu, RETIRADA_DIFERENTE = 1, "
      "RETIRADA_CNPJ = '33444555000172', RETIRADA_RAZAO_SOCIAL = 'ENTREPOSTO', RETIRADA_ENDERECO = 'RUA B', "
      "RETIRADA_NUMERO = '2', RETIRADA_BAIRRO = 'CENTRO', RETIRADA_CIDADE_COD_IBGE = 5002704, RETIRADA_CIDADE = "
      "'CAMPO GRANDE', RETIRADA_UF = 'MS' WHERE ID_CTE = 700",
      {{"anu", ChaveCTe(82)}});
  Versao("2.00");
  cte = Monta();
  // With CTESUB_TOMADOR_ICMS at 0 the annulment key takes the place of the taker's documents, even
  // though the flag for the CT-e is still set.
  EXPECT_EQ(ChaveCTe(82), Valor(cte.CTe, "REFCTEANU_465"));
  EXPECT_FALSE(Tem(cte.CTe, "REFNFE_454"));
  EXPECT_EQ("ENTREPOSTO", Valor(cte.CTe, "XNOME_219"));
  Converte(cte);
  Versao("4.00");
  // The pick-up columns are unchanged; 4.00 does not write them.
  EXPECT_FALSE(Tem(Monta().CTe, "XNOME_219"));

  // An annulment CT-e (3.00) carries the annulled key and its declaration date.
  Sql("UPDATE TALVO_FIS.CTE SET TIPO_CTE = 2, CTEANU_CH_ACESSO_ANULADA = :anu, CTEANU_DATA_DECLARA_NAO_ICMS = "
      "TO_DATE('06/12/2026', 'DD/MM/YYYY') WHERE ID_CTE = 700",
      {{"anu", ChaveCTe(83)}});
  Versao("3.00");
  cte = Monta();
  EXPECT_EQ(ChaveCTe(83), Valor(cte.CTe, "CHCTE_509"));
  // The date goes out as year, month, day, without a time.
  EXPECT_EQ("2026-12-06", Valor(cte.CTe, "DEMI_510"));
  EXPECT_FALSE(Tem(cte.CTe, "CHAVE_156"));  // no transported documents
  EXPECT_FALSE(Tem(cte.CTe, "PLACA_334"));
  EXPECT_FALSE(Tem(cte.CTe, "XCAMPO_89"));  // nor vehicles and drivers
  Versao("4.00");
  EXPECT_FALSE(Tem(Monta().CTe, "CHCTE_509"));
}

// The CT-e has two usable documents and role 3 of its own, the trip order one document and role 0.
// All four values differ, so the result shows which source was used for the keys and which for the
// emitter.
TEST_F(CTeTx2Tests, ATripOrdersPreviousDocumentsReplaceTheCTesOwn) {
  Versao("4.00");
  Sql("INSERT INTO TALVO_FIS.CTE_VIAGEM_PEDIDO (ID_CTE_VIAGEM_PEDIDO, ID_CTE_VIAGEM, ID_CTE, "
      "EMISSOR_DOC_ANTERIOR_PAPEL) VALUES (40, 1, 700, 0)");
  Sql("INSERT INTO TALVO_FIS.VIAGEM_PEDIDO_DOCANTERIOR (ID_VIAGEM_PEDIDO_DOCANTERIOR, ID_CTE_VIAGEM_PEDIDO, "
      "CHAVE_ACESSO) VALUES (1, 40, :k)",
      {{"k", ChaveAnterior("33444555000172", 30)}});
  Sql("UPDATE TALVO_FIS.CTE SET ID_CTE_VIAGEM_PEDIDO = 40, EMISSOR_DOC_ANTERIOR_PAPEL = 3 WHERE ID_CTE = 700");
  const TCTe cte = Monta();
  // One key, number 30: the documents of the trip order replace the CT-e's 10 and 20 and are not
  // added to them.
  EXPECT_EQ((std::vector<std::string>{ChaveAnterior("33444555000172", 30)}), Todos(cte.CTe, "CHCTE_1410"));
  // The trip order names the sender as their emitter.
  EXPECT_EQ((std::vector<std::string>{"11222333000181"}), Todos(cte.CTe, "CNPJ_284"));
  Converte(cte);
  // A service tied to a multimodal transport (3) writes no previous documents.
  Sql("UPDATE TALVO_FIS.CTE SET TIPO_SERVICO = 3 WHERE ID_CTE = 700");
  const Linhas l = Monta().CTe;
  // Type 4 moves the documents to another key, but type 3 leaves out both forms.
  EXPECT_FALSE(Tem(l, "CHCTE_1410"));
  EXPECT_FALSE(Tem(l, "CHCTEMULTIMODAL_1415"));
}

TEST_F(CTeTx2Tests, TechnicalResponsibleHashOnlyWhenTheParameterIsOne) {
  Versao("4.00");
  const TCTe com = Monta();
  EXPECT_EQ("01", Valor(com.CTe, "IDCSRT_475"));
  // The expected hash is computed from the value SetUp placed in the environment and from the key,
  // so it fails if the builder reads another variable or hashes another key.
  EXPECT_EQ(HashCSRT(kCsrt, ChaveCTe()), Valor(com.CTe, "HASHCSRT_476"));
  EXPECT_EQ(28u, Valor(com.CTe, "HASHCSRT_476").size());
  // NULL has to behave like 0: the hash and its id are left out, while the other data of the
  // responsible stays and the engine still accepts the text.
  for (const db::Value& envia : {db::Value(0), db::Value()}) {
    Sql("UPDATE TALVO_NFE.PARAMETROS SET ENVIA_HASH_RESP_TECNICO = :e WHERE CODIGO_EMPRESA = 1", {{"e", envia}});
    const TCTe sem = Monta();
    EXPECT_FALSE(Tem(sem.CTe, "IDCSRT_475"));
    EXPECT_FALSE(Tem(sem.CTe, "HASHCSRT_476"));
    EXPECT_EQ("44555666000199", Valor(sem.CTe, "CNPJ_471"));
    Converte(sem);
  }
}

TEST_F(CTeTx2Tests, NoVersionOrNoRowGivesNoKeyAndStoresNothing) {
  Sql("UPDATE TALVO_FIS.CTE SET VERSAO_MODAL = NULL WHERE ID_CTE = 700");
  // 700 exists but has no version, 999 has no row; both end in the same refusal, so a caller
  // cannot tell them apart by the message.
  for (int id : {700, 999}) {
    TCTe cte;
    cte.id_cte = id;
    try {
      MontaTx2CTe(cte);
      ADD_FAILURE() << "no refusal for " << id;
    } catch (const std::exception& e) {
      EXPECT_STREQ("Atenção! A Chave de acesso não foi gerada corretamente!", e.what());
    }
  }
  // The refusal comes before anything is stored, so the column keeps its NULL.
  EXPECT_TRUE(Valor_("SELECT ARQUIVO_TX2 FROM TALVO_FIS.CTE WHERE ID_CTE = 700").empty());
  // Any other version writes the 2.00 text.
  Versao("1.04");
  // The version key inside the text says 2.00 too, not the 1.04 of the row.
  EXPECT_EQ("2.00", Valor(Monta().CTe, "VERSAO_2"));
}

TEST_F(CTeTx2Tests, AFailureToStoreTheTextIsWrittenInRedAndTheTextStillComes) {
  Versao("4.00");
  // The writer of the text is reached by reference and shared by the whole process, so replacing
  // it affects every later build until it is put back. The copy on the next line is what makes
  // that possible.
  auto& gravador = GravadorTx2CTe();
  const auto anterior = gravador;
  gravador = [](const TCTe&) { throw std::runtime_error("ORA-01502: índice em estado não utilizável"); };
  std::vector<std::pair<std::string, int>> log;
  TCTe cte;
  // An exception from the build must not leave the failing writer in place for the other tests, so
  // it is restored here as well as on the normal path.
  try {
    cte = Monta(&log);
  } catch (...) {
    gravador = anterior;
    throw;
  }
  gravador = anterior;
  EXPECT_EQ(ChaveCTe(), cte.chave_acesso);
  // Storing comes after building: its failure costs the stored copy, while the caller still gets
  // the key and the lines.
  EXPECT_FALSE(cte.CTe.empty());
  ASSERT_EQ(1u, log.size());
  // 255 is the colour of the red lines.
  EXPECT_EQ(255, log[0].second);
  EXPECT_EQ("Não foi possível gravar o arquivo TX2 do CT-e " + ChaveCTe() +
                ": ORA-01502: índice em estado não utilizável",
            log[0].first);
  EXPECT_TRUE(Valor_("SELECT ARQUIVO_TX2 FROM TALVO_FIS.CTE WHERE ID_CTE = 700").empty());
}

TEST_F(CTeTx2Tests, ChecksBeforeSending) {
  Versao("2.00");
  // The result and the expected line are independent: the case without vehicles is valid and still
  // logs a line.
  struct Caso {
    const char* descricao;
    std::string sql;
    bool valido;
    std::string linha;  // a line the log must hold ("" none)
  } casos[] = {
      {"capacity of seven characters", "UPDATE TALVO_FIS.CTE_VEICULO SET CAPACIDADE_KG = 1234567 WHERE ID_CTE_VEICULO = 3",
       false, "ERRO TAG CTe " + ChaveCTe() + ".O campo Capacidade (KG) do Veículo CCC3C33 ultrapassou 6 caracteres."},
      {"capacity of six", "UPDATE TALVO_FIS.CTE_VEICULO SET CAPACIDADE_KG = 999999 WHERE ID_CTE_VEICULO = 3", true, ""},
      {"plate state SP", "UPDATE TALVO_FIS.CTE_VEICULO SET UF = 'SP' WHERE ID_CTE_VEICULO = 3", true, ""},
      {"plate state FN", "UPDATE TALVO_FIS.CTE_VEICULO SET UF = 'FN' WHERE ID_CTE_VEICULO = 3", true, ""},
      {"plate state empty", "UPDATE TALVO_FIS.CTE_VEICULO SET UF = NULL WHERE ID_CTE_VEICULO = 3", true, ""},
      {"plate state PS", "UPDATE TALVO_FIS.CTE_VEICULO SET UF = 'PS' WHERE ID_CTE_VEICULO = 3", false,
       "ERRO TAG CTe " + ChaveCTe() + ".O campo UF Placa do Veículo CCC3C33 está incorreto."},
      {"owner state EX", "UPDATE TALVO_FIS.CTE_VEICULO SET UF_PROPRIETARIO = 'EX' WHERE ID_CTE_VEICULO = 2", false,
       "ERRO TAG CTe " + ChaveCTe() + ".O campo UF do Proprietário do Veículo BBB2B22 está incorreto."},
      {"no vehicle", "DELETE FROM TALVO_FIS.CTE_VEICULO", true,
       "ERRO CTE: " + ChaveCTe() + ". É necessário informar um veículo."},
      {"CST 00 without base", "UPDATE TALVO_FIS.CTE SET ICMS_BASE_CALCULO = NULL WHERE ID_CTE = 700", false,
       "ERRO TAG CTe " + ChaveCTe() + ".O campo Base de Cálculo ICMS deverá ser preenchido."},
      {"CST 20 reduced base 0.00",
       "UPDATE TALVO_FIS.CTE SET ICMS_CST = '20', ICMS_ALIQUOTA_REDUCAO = 0 WHERE ID_CTE = 700", false,
       "ERRO TAG CTe " + ChaveCTe() + ".O campo Alíquota Redução ICMS deverá ser preenchido."},
      {"CST 20 reduced base 33.33",
       "UPDATE TALVO_FIS.CTE SET ICMS_CST = '20', ICMS_ALIQUOTA_REDUCAO = 33.33 WHERE ID_CTE = 700", true, ""},
      {"CST 60 without rate", "UPDATE TALVO_FIS.CTE SET ICMS_CST = '60', ICMS_ALIQUOTA = NULL WHERE ID_CTE = 700",
       false, "ERRO TAG CTe " + ChaveCTe() + ".O campo Alíquota ICMS deverá ser preenchido."},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.descricao);
    // Each case starts from the full rows, so its single statement is the only thing that differs.
    // The version has to be set again because the rows come back with 4.00.
    Reinicia();
    Versao("2.00");
    Sql(c.sql);
    std::vector<std::pair<std::string, int>> log;
    // The id selects the rows to check, and the key is what the messages name.
    const bool valido = ValidaCamposCTe(ChaveCTe(), kCTe, [&](const std::string& t, int cor) { log.emplace_back(t, cor); });
    EXPECT_EQ(c.valido, valido);
    // The expected line may stand anywhere in the log. A case without one demands an empty log, so
    // an unexpected notice fails as well.
    if (!c.linha.empty())
      EXPECT_NE(log.end(), std::find_if(log.begin(), log.end(), [&](const auto& p) { return p.first == c.linha; }));
    else
      EXPECT_TRUE(log.empty());
    if (!valido) {
      // The first failure opens with an empty red line; every failure is red.
      ASSERT_FALSE(log.empty());
      // The empty line sets the messages of this CT-e apart from those before it, and comes ahead
      // of the first message.
      EXPECT_EQ(std::make_pair(std::string(), 255), log.front());
      for (const auto& p : log) EXPECT_EQ(255, p.second) << p.first;
    } else if (!log.empty()) {
      EXPECT_EQ(0, log.front().second);  // the missing vehicle is a notice
    }
  }
  // In 3.00 the vehicles carry neither capacity nor states: only the ICMS checks can fail.
  Reinicia();
  Versao("3.00");
  // Without a WHERE this spoils all five vehicles, with the same values that fail in 2.00.
  Sql("UPDATE TALVO_FIS.CTE_VEICULO SET CAPACIDADE_KG = 1234567, UF = 'PS'");
  // An empty callback is passed in place of a log, as there should be nothing to report.
  EXPECT_TRUE(ValidaCamposCTe(ChaveCTe(), kCTe, {}));
  // Lower case and an empty text are accepted. EX is refused, which is why the owner state EX
  // fails in the cases above.
  for (const auto& [uf, ok] : std::vector<std::pair<std::string, bool>>{
           {"SP", true}, {"sp", true}, {"FN", true}, {"", true}, {"RO", true}, {"PS", false}, {"PM", false},
           {"EX", false}})
    EXPECT_EQ(ok, UFValida(uf)) << uf;
}

}  // namespace
}  // namespace edoc::test
