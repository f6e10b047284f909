// The MDF-e document text built from the database: golden texts of small
// manifests, each converted and checked by the MDF-e engine; the technical-note
// switches before and after a note's date; the lot numbers; the hash of the
// technical responsible over each manifest's own key; the refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "edoc/U_eDoc_MDFeTx2.h"
#include "edoc/U_eDoc_NFeTx2.h"
#include "edoc/U_eDoc_Tx2.h"
#include "edoc/tests/BaseEdocTeste.h"
#include "platform/fiscal/AccessKey.h"
#include "platform/fiscal/FiscalError.h"
#include "platform/fiscal/MDFeConverter.h"
#include "platform/fiscal/MDFeLayout.h"

namespace edoc::test {
namespace {

using Linhas = std::vector<std::string>;

// The tests set this variable before each build; with the hash switched on, building a manifest
// without it throws, as the hash test checks after unsetting it.
const char* const kEnvCsrt = "TALVO_CSRT_RESP_TECNICO";
const char* const kCsrt = "G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO";

// MS, December 2026, series 1, the manifest's number, tpEmis 1, cMDF = its id.
std::string ChaveMDFe(int id, int numero) {
  // Eight digits plus the terminating zero: id 1 gives "00000001", the value the golden text
  // expects in CMDF_11.
  char cmdf[9];
  std::snprintf(cmdf, sizeof cmdf, "%08d", id);
  // The parts go in key order: state code, year and month, CNPJ, model, series, number, emission
  // type, random code. The result has 44 digits, and the tests take the digit at index 43 as the
  // check digit.
  return fiscal::buildAccessKey({"50", "2612", "11222333000181", "58", "1", std::to_string(numero), "1", cmdf});
}
// The fixture's CT-e row and the golden text both call this, so the key is never typed by hand in
// either place.
std::string ChaveCTe() {
  return fiscal::buildAccessKey({"50", "2612", "11222333000181", "57", "1", "77", "1", "12345678"});
}
// Only the number varies. 1234 is stored in a NOTA_FISCAL row, while 98 and 99 exist only as keys
// on the document rows.
std::string ChaveNFe(int numero) {
  return fiscal::buildAccessKey({"50", "2612", "11222333000181", "55", "1", std::to_string(numero), "1", "87654321"});
}

// Joins the lines and passes them to the real engine. A refusal comes out as fiscal::FiscalError,
// which the tests of missing weight and paper documents catch.
fiscal::ConvertedMDFe Converte(const Linhas& texto) {
  return fiscal::MDFeConverter("https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode").convert(TextoTx2(texto));
}

// Every test starts from the same rows and a known CSRT, then changes what it needs with its own
// SQL before calling Monta. A changed fixture value usually has to be changed in the golden texts
// too.
class MDFeTx2Tests : public BaseEdocTeste {
protected:
  // The old variable is saved before it is overwritten, and copied into a string because the
  // pointer from getenv may not survive setenv.
  void SetUp() override {
    BaseEdocTeste::SetUp();
    // The comma makes both assignments part of the if. The flag tells a variable that was set but
    // empty from one that was not set at all.
    if (const char* v = std::getenv(kEnvCsrt)) csrtAnterior_ = v, tinhaCsrt_ = true;
    setenv(kEnvCsrt, kCsrt, 1);
    Fixture();
  }
  // The environment belongs to the whole process, so the earlier state is put back, set or unset,
  // or it would leak into tests that run later in the same program.
  void TearDown() override {
    if (tinhaCsrt_)
      setenv(kEnvCsrt, csrtAnterior_.c_str(), 1);
    else
      unsetenv(kEnvCsrt);
    BaseEdocTeste::TearDown();
  }

  // A manifest's header row: MS to `ufFim`, gross weight `peso`, goods `valor`.
  void Manifesto(int id, int numero, const std::string& ufFim, const std::string& peso, const std::string& valor,
                 int qCTe, int qNFe, const std::string& chave) {
    // `peso` and `valor` are pasted as bare SQL literals, which is why "NULL" works as a weight;
    // `ufFim` and `chave` are quoted here. An empty `chave` writes NULL for both the key and its
    // digit; any other must have at least 44 characters or substr throws. Several values are
    // deliberately unformatted: plate abc1d23 must come out as ABC1D23, RNTRC 1234567 as 01234567,
    // and phone (67) 3333-4444 as 6733334444.
    Sql("INSERT INTO TALVO_FIS.MDFE (ID_MDFE, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, NUMERO_MDFE, SERIE, MODELO_CODIGO_DOCUMENTO, "
        "SITUACAO_MDFE, FORMA_EMISSAO, DATA_EMISSAO, EMITENTE, TOTAL_VALOR_MERCADORIA_TRANSP, TOTAL_PESO_BRUTO_CARGA, TIPO_TRANSPORTADOR, TIPO_CARGA, "
        "CEP_CARREGAMENTO, CEP_DESCARREGAMENTO, CHAVE_ACESSO, CHAVE_ACESSO_DIGITO, TIPO_AMBIENTE, TIPO_EMITENTE, "
        "MODALIDADE_TRANSPORTE, PROCESSO_EMISSAO, PROCESSO_EMISSAO_VERSAO, UF_CARREGAMENTO_INICIAL, "
        "UF_DESCARREGAMENTO_FINAL, EMITENTE_CNPJ, EMITENTE_IE, EMITENTE_LOGRADOURO, EMITENTE_NUMERO, "
        "EMITENTE_BAIRRO, EMITENTE_CODIGO_MUNICIPIO, EMITENTE_MUNICIPIO, EMITENTE_CEP, EMITENTE_UF, "
        "EMITENTE_UF_CODIGO_IBGE, EMITENTE_FONE, TOTAL_QUANTIDADE_CTE, TOTAL_QUANTIDADE_NFE, TOTAL_UNIDADE_MEDIDA_CARGA, RNTRC, "
        "VEICULO1_CODIGO, VEICULO1_PLACA, VEICULO1_TARA, VEICULO1_TIPO_RODADO, VEICULO1_TIPO_CARROCERIA, VEICULO1_UF) "
        "VALUES (" + std::to_string(id) + ", 1, 70, " + std::to_string(numero) + ", '1', '58', 'D', 1, "
        "TO_DATE('10/12/2026 08:30:00', 'DD/MM/YYYY HH24:MI:SS'), 'FRIGORIFICO EXEMPLO LTDA', " + valor + ", " +
        peso + ", 'ETC', NULL, NULL, NULL, " + (chave.empty() ? "NULL" : "'" + chave + "'") + ", " +
        (chave.empty() ? "NULL" : chave.substr(43, 1)) + ", 2, 2, 1, 0, '3.00', 'MS', '" + ufFim +
        "', '11.222.333/0001-81', '283456789', 'RUA DAS FLORES', '100', 'CENTRO', 5002704, 'CAMPO GRANDE', "
        "'79002-000', 'MS', 50, '(67) 3333-4444', " + std::to_string(qCTe) + ", " + std::to_string(qNFe) +
        ", '01', '1234567', 'CV01', 'abc1d23', 9000, '03', '02', 'MS')");
    // Child rows take id * 10 as their key, so manifest 1 owns 10 here. Extra rows added by the
    // fixture must avoid these numbers, as the second loading town does with 11.
    Sql("INSERT INTO TALVO_FIS.MDFE_LOCAL_CARREGAMENTO (ID_MDFE_LOCAL_CARREGAMENTO, ID_MDFE, CODIGO_MUNICIPIO, "
        "DESCRICAO_MUNICIPIO) VALUES (" + std::to_string(id * 10) + ", " + std::to_string(id) +
        ", 5002704, 'CAMPO GRANDE')");
    Sql("INSERT INTO TALVO_FIS.MDFE_MOTORISTA (ID_MDFE_MOTORISTA, ID_MDFE, NOME, CPF) VALUES (" +
        std::to_string(id * 10) + ", " + std::to_string(id) + ", 'JOAO DA SILVA', '123.456.789-09')");
  }

  // A document row that carries only ID_NOTA_FISCAL gets its key through this row. The emission
  // form stays unset, so no second bar code is written until a test fills it in.
  void Nota(int notas, int numero) {
    Sql("INSERT INTO TALVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, CHAVE_ACESSO) VALUES (" +
        std::to_string(notas) + ", 1, " + std::to_string(numero) + ", '" + ChaveNFe(numero) + "')");
  }
  // `colunas` and `valores` are appended to the fixed lists, so each must start with a comma and
  // both must name the same number of items. `cidade` is the ID_CIDADE, not the IBGE code: 11
  // leads to 5003702 in the text. In the expected texts, model 1 gives infCTe, 2 infCT, 3 infNFe
  // and 4 infNF.
  void Documento(int id, int mdfe, int modelo, int cidade, const std::string& colunas, const std::string& valores) {
    Sql("INSERT INTO TALVO_FIS.MDFE_DOCUMENTO (ID_MDFE_DOCUMENTO, ID_MDFE, MODELO_TIPO, MUNICIPIO_DESCARREGAMENTO_ID" +
        colunas + ") VALUES (" + std::to_string(id) + ", " + std::to_string(mdfe) + ", " + std::to_string(modelo) +
        ", " + std::to_string(cidade) + valores + ")");
  }
  // Replaces the whole table, so a test can call it again to move every note to another date. An
  // empty `data` leaves no rows at all, which is a case of its own in the switch test.
  void Notas(const std::string& data) {
    Sql("DELETE FROM TALVO_PDV.NOTA_TECNICA_VIGENCIA");
    if (data.empty()) return;
    // The version goes into the SQL without quotes, as a number, while the note's code is quoted
    // text.
    const char* notas[][2] = {{"2021.001", "1.01"}, {"2021.002", "1.02"}, {"2022.001", "1"}};
    int id = 0;
    for (const auto& n : notas)
      Sql(std::string("INSERT INTO TALVO_PDV.NOTA_TECNICA_VIGENCIA (ID_NOTA_TECNICA_VIGENCIA, CODIGO_NOTA_TECNICA, "
                      "VERSAO, MODELO_DOCUMENTO, AMBIENTE, DATA_VIGENCIA) VALUES (") +
          std::to_string(++id) + ", '" + n[0] + "', " + n[1] + ", '58', 'H', TO_DATE('" + data +
          "', 'DD/MM/YYYY HH24:MI:SS'))");
  }

  // Manifest 1: two unloading towns (a CT-e and an NF-e in Dourados, an NF-e
  // known only by its key in São Paulo), the loading town twice, two seals, a
  // tractor of another owner, trailers 2 and 4 (3 has no code), a toll voucher
  // (so the contractor row is left out), insurance with two endorsements and
  // a blank one, a payment by instalments with a PIX key and a bank account.
  // Manifest 2: a contractor, a CIOT without its CNPJ, states crossed, no
  // weight. Manifest 3: a complete CIOT and a contractor. Manifest 4: no key.
  void Fixture() {
    Sql("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CNPJ, UF) VALUES (1, 'FRIGORIFICO EXEMPLO LTDA', "
        "'11222333000181', 'MS')");
    // The offset -04:00 ends up in DHEMI_14: the issue time 08:30 becomes
    // 2026-12-10T08:30:00-04:00.
    Sql("INSERT INTO TALVO_MAT.ESTADO (UF, NOME, FUSO_HORARIO) VALUES ('MS', 'MATO GROSSO DO SUL', '-04:00')");
    // The hash is off here, so the golden text has no IDCSRT_183 or HASHCSRT_184 line. The stored
    // id '01' is written as 001 once the hash test switches it on.
    Sql("INSERT INTO TALVO_NFE.PARAMETROS (CODIGO_EMPRESA, IDENTIFICACAO_AMBIENTE_NFE, ENVIA_HASH_RESP_TECNICO, "
        "ID_CSRT_RESP_TECNICO, CNPJ_RESP_TECNICO, NOME_RESP_TECNICO, EMAIL_RESP_TECNICO, "
        "FONE_RESP_TECNICO) VALUES (1, 2, 0, '01', '44555666000199', 'SUPORTE TALVO', "
        "'suporte@talvo.com.br', '6730001000')");
    Sql("INSERT INTO TALVO_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM) VALUES (5, '0202.30.00')");
    // Three towns in three states. The document rows refer to them by ID_CIDADE, and the text must
    // show the IBGE code and the name.
    Sql("INSERT INTO TALVO_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) VALUES "
        "(11, 'DOURADOS', 'MS', 5003702), (12, 'SAO PAULO', 'SP', 3550308), (13, 'CHAPECO', 'SC', 4204202)");
    // The freight payment of manifest 1 points to this row, which supplies XNOME_185 and, with the
    // punctuation removed, CNPJ_187.
    Sql("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, TIPO_ENTIDADE) VALUES "
        "(21, 'TRANSPORTES RAPIDO LTDA', '55.666.777/0001-30', 'J')");
    Sql("INSERT INTO TALVO_FIS.CTE (ID_CTE, CHAVE_ACESSO) VALUES (300, '" + ChaveCTe() + "')");
    Nota(400, 1234);
    Notas("01/06/2021 00:00:00");

    // Weight 12 and value 3.5 are chosen to show the formatting: they become QCARGA_75=12.0001 and
    // VCARGA_73=3.50.
    Manifesto(1, 15, "SP", "12", "3.5", 1, 2, ChaveMDFe(1, 15));
    // Vehicle 3 has a plate and a tare but no code, so it must be skipped without ending the list:
    // vehicle 4 still gets its block. One-digit codes are padded (cargo type '3' becomes 03), and
    // the owner's IE 28.345.678-0 loses its punctuation.
    Sql("UPDATE TALVO_FIS.MDFE SET TIPO_CARGA = '3', PRODUTO_PREDOMINANTE = 'CARNE BOVINA CONGELADA', "
        "CEAN = 'SEM GTIN', ID_CLASSIFICACAO_FISCAL = 5, CEP_CARREGAMENTO = '79002000', "
        "CEP_DESCARREGAMENTO = '01001000', VEICULO1_CAPACIDADE_KG = 30000, VEICULO1_CAPACIDADE_M3 = 90, "
        "VEICULO1_OUTRO_PROPRIETARIO = 1, VEICULO1_PROPRIETARIO_TIPO = 'J', "
        "VEICULO1_PROPRIETARIO_CPF_CNPJ = '55.666.777/0001-30', VEICULO1_PROPRIETARIO_RNTRC = '7654321', "
        "VEICULO1_PROPRIETARIO_NOME = 'TRANSPORTES RAPIDO LTDA', VEICULO1_PROPRIETARIO_IE = '28.345.678-0', "
        "VEICULO1_PROPRIETARIO_UF = 'MS', "
        "VEICULO2_CODIGO = 'CR02', VEICULO2_PLACA = 'DEF4G56', VEICULO2_TARA = 7000, VEICULO2_CAPACIDADE_KG = 25000, "
        "VEICULO2_TIPO_CARROCERIA = '02', VEICULO2_UF = 'MS', VEICULO3_PLACA = 'XYZ9999', VEICULO3_TARA = 1, "
        "VEICULO4_CODIGO = 'CR04', VEICULO4_PLACA = 'GHI7J89', VEICULO4_TARA = 6500, VEICULO4_CAPACIDADE_KG = 20000, "
        "VEICULO4_TIPO_CARROCERIA = '02', VEICULO4_UF = 'PR' WHERE ID_MDFE = 1");
    // Bound as a parameter because the value holds a real line break. In a format of one field per
    // line, that break would split the field, so the golden text expects the break and the runs of
    // spaces folded into single spaces and the end trimmed.
    Sql("UPDATE TALVO_FIS.MDFE SET INFORMACAO_COMPLEMENTAR = :t WHERE ID_MDFE = 1",
        {{"t", db::Value(std::string("Carga refrigerada\r\n   manter a -18 C  "))}});
    // The same town as the row Manifesto already wrote. The golden text has a single infMunCarrega
    // block, so repeated towns must be merged.
    Sql("INSERT INTO TALVO_FIS.MDFE_LOCAL_CARREGAMENTO (ID_MDFE_LOCAL_CARREGAMENTO, ID_MDFE, CODIGO_MUNICIPIO, "
        "DESCRICAO_MUNICIPIO) VALUES (11, 1, 5002704, 'CAMPO GRANDE')");
    // The two Dourados documents must share one unloading block. São Paulo's document is inserted
    // last, yet its block comes first in the golden text, so the order of the towns does not
    // follow insertion.
    Documento(1, 1, 1, 11, ", ID_CTE", ", 300");
    Documento(2, 1, 3, 11, ", ID_NOTA_FISCAL", ", 400");
    Documento(3, 1, 3, 12, ", CHAVE_ACESSO", ", '" + ChaveNFe(98) + "'");
    Sql("INSERT INTO TALVO_FIS.MDFE_LACRE (ID_MDFE_LACRE, ID_MDFE, LACRE) VALUES (1, 1, 'L-100'), (2, 1, 'L-101')");
    // The second voucher has no responsible CNPJ, so its block must leave out CNPJPG_RODO_26
    // instead of writing it empty. The rows carry different vehicle combinations, 04 and 06, while
    // the text has one CATEGCOMBVEIC_RODO_213 line, with 06.
    Sql("INSERT INTO TALVO_FIS.MDFE_VALE_PEDAGIO (ID_MDFE_VALE_PEDAGIO, ID_MDFE, FORNECEDOR_CNPJ, RESPONSAVEL_CNPJ, "
        "NUM_COMPROVANTE, VALOR, TIPO, COMBINACAO_VEICULAR) VALUES (1, 1, '01.027.058/0001-91', '11222333000181', "
        "'998877', 120.5, '01', '04'), (2, 1, '01027058000191', NULL, '998878', 10, '02', '06')");
    Sql("INSERT INTO TALVO_FIS.MDFE_CONTRATANTE (ID_MDFE_CONTRATANTE, ID_MDFE, CNPJ, NOME) VALUES "
        "(1, 1, '22333444000105', 'TRADING EXPORTADORA SA')");
    // The stored responsible code is not copied as it is: 4 here is written as RESPSEG_153=1.
    Sql("INSERT INTO TALVO_FIS.MDFE_SEGURO (ID_MDFE_SEGURO, ID_MDFE, RESPONSAVEL_SEGURO, RESPONSAVEL_CNPJ, "
        "SEGURADORA_NOME, SEGURADORA_CNPJ, NUMERO_APOLICE) VALUES (1, 1, 4, '11222333000181', 'SEGURADORA BRASIL', "
        "'33444555000172', 'AP-2026-01')");
    // The blank number must give no NAVER block, and ' AV-2 ' must be trimmed, so three rows make
    // two blocks.
    Sql("INSERT INTO TALVO_FIS.MDFE_SEGURO_AVERBACAO (ID_MDFE_SEGURO_AVERBACAO, ID_MDFE_SEGURO, NUMERO_AVERBACAO) "
        "VALUES (1, 1, 'AV-1'), (2, 1, '   '), (3, 1, ' AV-2 ')");
    // Both a PIX key and a bank account are filled in so that the technical notes decide which one
    // is written. With the notes off, bank 1 is written as 001, and branch 1234 joined with digit
    // 5 as 12345. The null anticipation type must come out as TPANTECIP_218=0.
    Sql("INSERT INTO TALVO_FIS.MDFE_PAGAMENTO_FRETE (ID_MDFE_PAGAMENTO_FRETE, ID_MDFE, ID_RESPONSAVEL_PAGAMENTO, "
        "TIPO_PAGAMENTO, VALOR_CONTRATO, VALOR_ADIANTAMENTO, CODIGO_BANCO, AGENCIA, DIGITO_AGENCIA, CHAVE_PIX, "
        "TRANSPORTE_ALTO_DESEMPENHO, PERMITE_ANTECIPAR_ADIANTAMENTO, TIPO_ANTECIPACAO) VALUES "
        "(1, 1, 21, 1, 1500, 300, 1, '1234', '5', 'pix@rapido.com.br', 1, 1, NULL)");
    Sql("INSERT INTO TALVO_FIS.MDFE_COMPONENTES_PAG_FRETE (ID_MDFE_COMPONENTES_PAG_FRETE, ID_MDFE_PAGAMENTO_FRETE, "
        "TIPO_COMPONENTE, VALOR_COMPONENTE, DESCRICAO) VALUES (1, 1, '1', 1500, 'FRETE')");
    // The later instalment has the lower id. The text numbers them by due date, so 500 in December
    // becomes 001 and 700 in January becomes 002; together they make the contract's 1500 less the
    // 300 advance.
    Sql("INSERT INTO TALVO_FIS.MDFE_PAGAMENTO_PRAZO (ID_MDFE_PAGAMENTO_PRAZO, ID_MDFE_PAGAMENTO_FRETE, "
        "DATA_VENCIMENTO, VALOR_PARCELA) VALUES (1, 1, TO_DATE('20/01/2027', 'DD/MM/YYYY'), 700), "
        "(2, 1, TO_DATE('20/12/2026', 'DD/MM/YYYY'), 500)");

    Manifesto(2, 16, "SC", "NULL", "1000", 0, 1, ChaveMDFe(2, 16));
    Documento(4, 2, 3, 13, ", CHAVE_ACESSO", ", '" + ChaveNFe(99) + "'");
    // SP is inserted first but with the higher id. The expected text has PR before SP, so the
    // order of insertion must not decide.
    Sql("INSERT INTO TALVO_FIS.MDFE_UF_PERCURSO (ID_MDFE_UF_PERCURSO, ID_MDFE, UF) VALUES (2, 2, 'SP'), (1, 2, 'PR')");
    // With no responsible CNPJ this CIOT is incomplete: it must not be written, and it must not
    // hold back the contractor below.
    Sql("INSERT INTO TALVO_FIS.MDFE_CIOT (ID_MDFE_CIOT, ID_MDFE, REGISTRO_CIOT) VALUES (1, 2, '123')");
    Sql("INSERT INTO TALVO_FIS.MDFE_CONTRATANTE (ID_MDFE_CONTRATANTE, ID_MDFE, CNPJ, NOME, NUMERO_CONTRATO, "
        "VALOR_CONTRATO_GLOBAL) VALUES (2, 2, '22333444000105', 'TRADING EXPORTADORA SA', 'CT-9', 2500)");

    // Reuses note 400, which manifest 1 also carries. This is the smallest of the manifests that
    // convert, so the tests of lots, hash and paper documents build on it.
    Manifesto(3, 17, "MS", "1000", "10", 0, 1, ChaveMDFe(3, 17));
    Documento(5, 3, 3, 11, ", ID_NOTA_FISCAL", ", 400");
    // A complete CIOT, which suppresses the contractor row that follows. Its number is padded to
    // twelve digits, 98765 becoming 000000098765, and the CNPJ loses its punctuation.
    Sql("INSERT INTO TALVO_FIS.MDFE_CIOT (ID_MDFE_CIOT, ID_MDFE, REGISTRO_CIOT, RESPONSAVEL_CNPJ) VALUES "
        "(2, 3, '98765', '22.333.444/0001-05')");
    Sql("INSERT INTO TALVO_FIS.MDFE_CONTRATANTE (ID_MDFE_CONTRATANTE, ID_MDFE, CNPJ, NOME) VALUES "
        "(3, 3, '22333444000105', 'TRADING EXPORTADORA SA')");

    Manifesto(4, 18, "MS", "1", "1", 0, 0, "");
  }

  // Builds with the fixture's current `opcoes_`, so a test must change them before calling. The
  // call also stores the text in the manifest's row; it is not a pure read.
  TMDFe Monta(int id, long long lote = 7) {
    TMDFe m;
    m.id_mdfe = id;
    MontaTx2MDFe(m, lote, opcoes_);
    return m;
  }

  // Compares the whole line, so it serves for block markers and for a key with an exact value.
  static bool Tem(const Linhas& l, const std::string& linha) { return std::find(l.begin(), l.end(), linha) != l.end(); }
  // Matches a key whatever its value. The added "=" stops a key from matching a longer one that
  // begins the same way; rfind from position 0 tests only the start of the line. Markers have no
  // "=", so they need Tem.
  static bool TemChave(const Linhas& l, const std::string& chave) {
    return std::any_of(l.begin(), l.end(), [&](const std::string& s) { return s.rfind(chave + "=", 0) == 0; });
  }

  // GoogleTest creates a new fixture object for each test, so options changed in one test do not
  // reach the next.
  OpcoesTx2MDFe opcoes_;
  std::string csrtAnterior_;
  bool tinhaCsrt_ = false;
};

// The whole text of manifest 1 with every technical note in force.
TEST_F(MDFeTx2Tests, GoldenTextOfAManifestWithEveryGroupConvertsToItsKey) {
  const TMDFe m = Monta(1, 41);
  // The whole vector is compared, so an extra, missing or moved line fails, not just a wrong
  // value. When a field is added to the text, put its line here at the exact position where it is
  // written.
  const Linhas esperado = {
      "incluirenviMDFe", "idLote=41", "versao=3.00", "VERSAO_2=3.00", "ID_3=MDFe" + ChaveMDFe(1, 15), "CUF_5=50",
      "TPAMB_6=2", "TPEMIT_7=2", "TPTRANSP_20=1", "MOD_8=58", "SERIE_9=1", "NMDF_10=15", "CMDF_11=00000001",
      "CDV_12=" + ChaveMDFe(1, 15).substr(43), "MODAL_13=1", "DHEMI_14=2026-12-10T08:30:00-04:00", "TPEMIS_15=1",
      "PROCEMI_16=0", "VERPROC_17=3.00", "UFINI_18=MS", "UFFIM_19=SP", "CNPJ_26=11222333000181", "IE_27=283456789",
      "XNOME_28=FRIGORIFICO EXEMPLO LTDA", "XLGR_31=RUA DAS FLORES", "NRO_32=100", "XBAIRRO_34=CENTRO",
      "CMUN_35=5002704", "XMUN_36=CAMPO GRANDE", "CEP_37=79002000", "UF_38=MS", "FONE_39=6733334444",
      "VERSAOMODAL_42=3.00", "QCTE_69=1", "QNFE_71=2", "VCARGA_73=3.50", "CUNID_74=01", "QCARGA_75=12.0001",
      "INFCPL_80=Carga refrigerada manter a -18 C", "TPCARGA_200=03", "XPROD_201=CARNE BOVINA CONGELADA",
      "CEAN_202=SEM GTIN", "NCM_203=02023000", "CEP_204=79002000", "CEP_207=01001000", "CNPJ_179=44555666000199",
      "XCONTATO_180=SUPORTE TALVO", "EMAIL_181=suporte@talvo.com.br", "FONE_182=6730001000", "salvarenviMDFe",
      "incluirinfMunCarrega", "CMUNCARREGA_21=5002704", "XMUNCARREGA_22=CAMPO GRANDE", "salvarinfMunCarrega",
      "incluirinfMunDescarga", "CMUNDESCARGA_46=3550308", "XMUNDESCARGA_47=SAO PAULO",
      "incluirinfNFe", "CHNFE_58=" + ChaveNFe(98), "salvarinfNFe", "salvarinfMunDescarga",
      "incluirinfMunDescarga", "CMUNDESCARGA_46=5003702", "XMUNDESCARGA_47=DOURADOS",
      "incluirinfCTe", "CHCTE_49=" + ChaveCTe(), "salvarinfCTe",
      "incluirinfNFe", "CHNFE_58=" + ChaveNFe(1234), "salvarinfNFe", "salvarinfMunDescarga",
      "incluirlacres", "NLACRE_77=L-100", "salvarlacres", "incluirlacres", "NLACRE_77=L-101", "salvarlacres",
      "incluirRodo", "RNTRC_RODO_2=01234567", "CINT_RODO_5=CV01", "PLACA_RODO_6=ABC1D23", "TARA_RODO_7=9000",
      "CAPKG_RODO_8=30000", "CAPM3_RODO_9=90", "CNPJ_RODO_29=55666777000130", "RNTRC_RODO_11=07654321",
      "XNOME_RODO_30=TRANSPORTES RAPIDO LTDA", "IE_RODO_31=283456780", "UF_RODO_32=MS", "TPPROP_33=2",
      "TPROD_RODO_34=03", "TPCAR_RODO_35=02", "UF_RODO_36=MS", "CATEGCOMBVEIC_RODO_213=06", "salvarRodo",
      "incluircondutor", "XNOME_RODO_13=JOAO DA SILVA", "CPF_RODO_14=12345678909", "salvarcondutor",
      "incluirveicReboque", "CINT_RODO_16=CR02", "PLACA_RODO_17=DEF4G56", "TARA_RODO_18=7000",
      "CAPKG_RODO_19=25000", "TPCAR_RODO_43=02", "UF_RODO_44=MS", "salvarveicReboque",
      "incluirveicReboque", "CINT_RODO_16=CR04", "PLACA_RODO_17=GHI7J89", "TARA_RODO_18=6500",
      "CAPKG_RODO_19=20000", "TPCAR_RODO_43=02", "UF_RODO_44=PR", "salvarveicReboque",
      "incluirdisp", "CNPJFORN_RODO_25=01027058000191", "CNPJPG_RODO_26=11222333000181", "NCOMPRA_RODO_27=998877",
      "VVALEPED_RODO_71=120.50", "TPVALEPED_RODO_212=01", "salvardisp",
      "incluirdisp", "CNPJFORN_RODO_25=01027058000191", "NCOMPRA_RODO_27=998878", "VVALEPED_RODO_71=10.00",
      "TPVALEPED_RODO_212=02", "salvardisp",
      "incluirseg", "RESPSEG_153=1", "CNPJ_154=11222333000181", "XSEG_156=SEGURADORA BRASIL",
      "CNPJ_157=33444555000172", "NAPOL_158=AP-2026-01", "INCLUIRNAVER", "NAVER_159=AV-1", "SALVARNAVER",
      "INCLUIRNAVER", "NAVER_159=AV-2", "SALVARNAVER", "salvarseg",
      "incluirinfPag", "XNOME_185=TRANSPORTES RAPIDO LTDA", "CNPJ_187=55666777000130", "VCONTRATO_189=1500.00",
      "INDALTODESEMP_214=1", "INDPAG_190=1", "PIX_215=pix@rapido.com.br", "VADIANT_216=300.00",
      "INDANTECIPAADIANT_217=1", "TPANTECIP_218=0", "salvarinfPag",
      "incluirComp", "TPCOMP_194=01", "VCOMP_195=1500.00", "XCOMP_196=FRETE", "salvarComp",
      "incluirinfPrazo", "NPARCELA_197=001", "DVENC_198=2026-12-20", "VPARCELA_199=500.00", "salvarinfPrazo",
      "incluirinfPrazo", "NPARCELA_197=002", "DVENC_198=2027-01-20", "VPARCELA_199=700.00", "salvarinfPrazo"};
  EXPECT_EQ(m.MDFe, esperado);
  EXPECT_EQ(m.chave_acesso, ChaveMDFe(1, 15));

  // The golden text alone would not show that the engine accepts it. Converting it checks that the
  // engine arrives at the same key and lot, and that fields brought by the technical notes reach
  // the XML.
  const fiscal::ConvertedMDFe xml = Converte(m.MDFe);
  EXPECT_EQ(xml.chave, ChaveMDFe(1, 15));
  EXPECT_EQ(xml.idLote, "41");
  EXPECT_NE(xml.xml.find("<categCombVeic>06</categCombVeic>"), std::string::npos);
  EXPECT_NE(xml.xml.find("<PIX>pix@rapido.com.br</PIX>"), std::string::npos);

  // The text is stored with the manifest, lines joined by CR LF.
  EXPECT_EQ(Valor("SELECT ARQUIVO_TX2 FROM TALVO_FIS.MDFE WHERE ID_MDFE = 1").AsString(), TextoTx2(m.MDFe));
}

// A contractor is written without a complete CIOT or a toll voucher; a CIOT
// without its CNPJ is not written; the states crossed keep their order; no
// weight writes no qCarga (and the engine then refuses the missing total).
TEST_F(MDFeTx2Tests, ContractorOnlyWithoutCompleteCiotOrTollVoucher) {
  const Linhas m2 = Monta(2).MDFe;
  EXPECT_FALSE(TemChave(m2, "QCARGA_75"));
  // The CT-e count is stored as 0, and a zero count is left out just like the missing weight.
  EXPECT_FALSE(TemChave(m2, "QCTE_69"));
  EXPECT_FALSE(TemChave(m2, "CIOT_RODO_3"));
  const std::vector<std::string> percurso = {"incluirinfPercurso", "UFPER_24=PR", "salvarinfPercurso",
                                             "incluirinfPercurso", "UFPER_24=SP", "salvarinfPercurso"};
  // Searching for the run as a whole checks that the lines are adjacent and in order, which
  // separate lookups would not.
  EXPECT_NE(std::search(m2.begin(), m2.end(), percurso.begin(), percurso.end()), m2.end());
  const std::vector<std::string> contratante = {"INCLUIRINFCONTRATANTE", "CNPJ_RODO_173=22333444000105",
                                                "XNOME_210=TRADING EXPORTADORA SA", "NROCONTRATO_219=CT-9",
                                                "VCONTRATOGLOBAL_220=2500.00", "SALVARINFCONTRATANTE"};
  EXPECT_NE(std::search(m2.begin(), m2.end(), contratante.begin(), contratante.end()), m2.end());
  EXPECT_THROW(Converte(m2), fiscal::FiscalError);  // tot/qCarga is required

  const TMDFe m3 = Monta(3);
  const std::vector<std::string> ciot = {"INCLUIRINFCIOT", "CIOT_RODO_3=000000098765", "CNPJ_RODO_161=22333444000105",
                                         "SALVARINFCIOT"};
  EXPECT_NE(std::search(m3.MDFe.begin(), m3.MDFe.end(), ciot.begin(), ciot.end()), m3.MDFe.end());
  EXPECT_FALSE(Tem(m3.MDFe, "INCLUIRINFCONTRATANTE"));
  EXPECT_TRUE(Tem(m3.MDFe, "QCARGA_75=1000.0001"));
  // No seals, trailers, toll vouchers, insurance or payment: not even their markers.
  for (const char* marcador : {"incluirlacres", "incluirveicReboque", "incluirdisp", "incluirseg", "incluirinfPag",
                               "incluirComp", "incluirinfPrazo", "incluirinfPercurso"})
    EXPECT_FALSE(Tem(m3.MDFe, marcador)) << marcador;
  EXPECT_EQ(Converte(m3.MDFe).chave, ChaveMDFe(3, 17));
}

// An NF-e printed on a security form (FS-DA) goes with the 36 digits of its second bar code: the
// recipient's state, the form, the recipient's CNPJ, the total in cents, own ICMS charged (1), no
// ICMS-ST (2), the day of issue and the check digit.
TEST_F(MDFeTx2Tests, AnNFeOnASecurityFormGoesWithItsSecondBarCode) {
  Sql("UPDATE TALVO_NFE.NOTA_FISCAL SET FORMA_EMISSAO = 5, UF_DEST = 'SP', CNPJ_CPF_DEST = '11.222.333/0001-81', "
      "VALOR_TOTAL = 1234.56, VALOR_ICMS = 100, VALOR_ICMS_ST = 0, DATA_EMISSAO = TO_DATE('09/12/2026', 'DD/MM/YYYY') "
      "WHERE ID_NOTA_FISCAL = 400");
  const Linhas m = Monta(1).MDFe;
  // The digits read 35, 5, 11222333000181, 00000000123456, 1, 2, 09 and 6: state SP, the form, the
  // CNPJ, 1234.56 in cents over fourteen places, the two ICMS marks, day 9 and the check digit.
  // That digit is modulo 11 with weights 2 to 9 from the right: the sum is 335, the remainder 5,
  // and 11 - 5 = 6.
  const std::vector<std::string> nfe = {"incluirinfNFe", "CHNFE_58=" + ChaveNFe(1234),
                                        "SEGCODBARRA_59=355112223330001810000000012345612096", "salvarinfNFe"};
  EXPECT_NE(std::search(m.begin(), m.end(), nfe.begin(), nfe.end()), m.end());
  // The manifest's other NF-e, number 98, has no NOTA_FISCAL row to take these data from, so it
  // must go without the code.
  EXPECT_EQ(std::count_if(m.begin(), m.end(), [](const std::string& l) { return l.rfind("SEGCODBARRA_59=", 0) == 0; }),
            1)
      << "only the security-form NF-e";
  EXPECT_NE(Converte(m).xml.find("<SegCodBarra>355112223330001810000000012345612096</SegCodBarra>"), std::string::npos);
}

// Before a note's date (or at the base date itself) its fields are off: no
// vehicle category, no voucher type, the bank account in place of the PIX key,
// no advance and no anticipation; after it, they are on.
TEST_F(MDFeTx2Tests, TechnicalNoteSwitchesFollowEachNotesDate) {
  struct Caso {
    const char* data;
    bool vigente;
  };
  // In turn: a date already past, a date far ahead, the base date itself, which counts as not in
  // force, and no row at all.
  for (const Caso& c : {Caso{"01/06/2021 00:00:00", true}, Caso{"01/01/2099 00:00:00", false},
                        Caso{"01/01/2021 00:00:00", false}, Caso{"", false}}) {
    SCOPED_TRACE(c.data);
    Notas(c.data);
    const NotasTecnicasMDFe n = NotasTecnicasDoMDFe(1);
    EXPECT_EQ(n.nt2021001, c.vigente);
    EXPECT_EQ(n.nt2021002, c.vigente);
    EXPECT_EQ(n.nt2022001, c.vigente);
    const Linhas t = Monta(1).MDFe;
    EXPECT_EQ(TemChave(t, "CATEGCOMBVEIC_RODO_213"), c.vigente);
    EXPECT_EQ(TemChave(t, "TPVALEPED_RODO_212"), c.vigente);
    EXPECT_EQ(TemChave(t, "PIX_215"), c.vigente);
    EXPECT_EQ(TemChave(t, "INDALTODESEMP_214"), c.vigente);
    EXPECT_EQ(TemChave(t, "VADIANT_216"), c.vigente);
    EXPECT_EQ(TemChave(t, "TPANTECIP_218"), c.vigente);
    // The bank lines are the mirror image of PIX_215: exactly one of the two forms of payment is
    // written in each case.
    EXPECT_EQ(Tem(t, "CODBANCO_191=001"), !c.vigente);
    EXPECT_EQ(Tem(t, "CODAGENCIA_192=12345"), !c.vigente);
    // The text must convert in both shapes, so a switch may not leave out a field the engine still
    // requires.
    EXPECT_EQ(Converte(t).chave, ChaveMDFe(1, 15));
  }
  // The note of another environment or model does not count.
  Notas("01/06/2021 00:00:00");
  // The notes were inserted for environment 'H' only. Going back to Homologação afterwards shows
  // that the environment alone turned them off.
  opcoes_.ambiente = "Produção";
  EXPECT_FALSE(NotasTecnicasDoMDFe(1, opcoes_).nt2021001);
  opcoes_.ambiente = "Homologação";
  EXPECT_TRUE(NotasTecnicasDoMDFe(1, opcoes_).nt2021001);
  // Here the manifest changes model while the notes stay on 58, so the comparison must use the
  // model in the manifest's own row.
  Sql("UPDATE TALVO_FIS.MDFE SET MODELO_CODIGO_DOCUMENTO = '57' WHERE ID_MDFE = 1");
  EXPECT_FALSE(NotasTecnicasDoMDFe(1, opcoes_).nt2021001);
  // A manifest that does not exist: every note off.
  const NotasTecnicasMDFe nenhuma = NotasTecnicasDoMDFe(999);
  EXPECT_FALSE(nenhuma.nt2021001 || nenhuma.nt2021002 || nenhuma.nt2022001);
}

// One lot per action from the sequence: every manifest of the action carries
// it; the next action draws the next number.
TEST_F(MDFeTx2Tests, OneLotNumberPerSendingAction) {
  const long long lote = ProximoLoteMDFe();
  // Manifests 1 and 3 are used because both convert; 2 has no weight and 4 has no key.
  const std::vector<TMDFe> acao = {Monta(1, lote), Monta(3, lote)};
  const Linhas texto = TextoLoteMDFe(acao);
  ASSERT_FALSE(texto.empty());
  EXPECT_EQ(texto.front(), "Formato=tx2");
  EXPECT_EQ(std::count(texto.begin(), texto.end(), "idLote=" + std::to_string(lote)), 2);
  EXPECT_EQ(std::count(texto.begin(), texto.end(), "incluirenviMDFe"), 2);
  // Also shows that building the two manifests drew no number of its own. It holds only while
  // nothing else draws from the sequence during the test.
  EXPECT_EQ(ProximoLoteMDFe(), lote + 1);
  // The slice takes the "Formato=tx2" heading plus the first manifest's lines, hence the 1 added
  // to its size, and so converts one manifest out of the joined lot.
  EXPECT_EQ(Converte(Linhas(texto.begin(), texto.begin() + 1 + static_cast<long>(acao[0].MDFe.size()))).idLote,
            std::to_string(lote));
}

// With the hash switched on, each manifest carries the CSRT id and the hash of
// the CSRT and its own key, also the second manifest of a lot.
TEST_F(MDFeTx2Tests, HashOfTheTechnicalResponsibleIsOverEachManifestsOwnKey) {
  Sql("UPDATE TALVO_NFE.PARAMETROS SET ENVIA_HASH_RESP_TECNICO = 1");
  for (int id : {1, 3}) {
    const TMDFe m = Monta(id);
    // The numbers 15 and 17 must stay the ones the fixture gives to manifests 1 and 3, or the
    // expected key will differ.
    const std::string chave = ChaveMDFe(id, id == 1 ? 15 : 17);
    EXPECT_TRUE(Tem(m.MDFe, "IDCSRT_183=001")) << id;
    // The expected value comes from HashCSRT itself, so this checks which CSRT and which key are
    // used, and leaves the hash calculation to that function.
    EXPECT_TRUE(Tem(m.MDFe, "HASHCSRT_184=" + HashCSRT(kCsrt, chave))) << id;
    const fiscal::ConvertedMDFe xml = Converte(m.MDFe);
    EXPECT_NE(xml.xml.find("<hashCSRT>" + HashCSRT(kCsrt, chave) + "</hashCSRT>"), std::string::npos);
  }
  // With the hash switched on, a missing CSRT must stop the build instead of sending a manifest
  // without its hash. TearDown puts the variable back.
  unsetenv(kEnvCsrt);
  EXPECT_THROW(Monta(1), std::runtime_error);
}

// No key: nothing built, nothing stored. A storage failure is written in red
// and does not fail the build.
TEST_F(MDFeTx2Tests, RefusalsAndStorageFailure) {
  TMDFe m;
  m.id_mdfe = 4;
  try {
    MontaTx2MDFe(m, 1);
    ADD_FAILURE() << "built without a key";
  } catch (const std::runtime_error& e) {
    // Compares the full message, so any change to its wording has to be made here as well.
    EXPECT_STREQ(e.what(), "Atenção! A Chave de acesso não foi gerada corretamente!");
  }
  EXPECT_TRUE(m.MDFe.empty());
  EXPECT_TRUE(Valor("SELECT ARQUIVO_TX2 FROM TALVO_FIS.MDFE WHERE ID_MDFE = 4").IsNull());
  // A manifest that does not exist is refused here, whereas NotasTecnicasDoMDFe answers the same
  // id with every note off.
  m.id_mdfe = 999;
  EXPECT_THROW(MontaTx2MDFe(m, 1), std::runtime_error);

  std::vector<std::string> vermelho;
  OpcoesTx2MDFe opcoes;
  opcoes.logVermelho = [&](const std::string& s) { vermelho.push_back(s); };
  TMDFe texto;
  texto.id_mdfe = 1;
  // Two markers are enough, since this calls the storing step directly and nothing is converted.
  texto.MDFe = {"incluirenviMDFe", "salvarenviMDFe"};
  EXPECT_TRUE(GravaTx2MDFe(texto, opcoes));
  EXPECT_TRUE(vermelho.empty());
  // Renaming the column makes the store fail while the row is still there. It comes last because
  // nothing after it in this test can use ARQUIVO_TX2.
  Sql("ALTER TABLE TALVO_FIS.MDFE RENAME COLUMN ARQUIVO_TX2 TO ARQUIVO_TX2_ANTIGO");
  EXPECT_FALSE(GravaTx2MDFe(texto, opcoes));
  // Asserted, not just expected, because the next line reads element 0.
  ASSERT_EQ(vermelho.size(), 1u);
  EXPECT_NE(vermelho[0].find("Falha ao gravar o arquivo TX2 do MDF-e 1"), std::string::npos);
}

// Paper documents are written in their town's block after the electronic
// ones; layout 3.00 has no place for them, and the engine says so.
TEST_F(MDFeTx2Tests, PaperDocumentsAreWrittenAndRefusedByTheEngine) {
  // The issuer's state is not given, yet the block is expected to carry UF_62=MS.
  Documento(6, 3, 4, 11, ", NUMERO_DOCUMENTO, SERIE, DATA_EMISSAO, VALOR_TOTAL_CARGA, EMITENTE_CNPJ, EMITENTE_PIN_SUFRAMA",
            ", 321, '2', TO_DATE('05/12/2026', 'DD/MM/YYYY'), 99.9, '33.444.555/0001-72', '123456789'");
  // The paper CT-e has the higher id but comes first in the expected block: infCT, then infNFe,
  // then infNF. The order goes by kind of document, not by id.
  Documento(7, 3, 2, 11, ", NUMERO_DOCUMENTO, SERIE, DATA_EMISSAO, VALOR_TOTAL_CARGA",
            ", 55, '1', TO_DATE('06/12/2026', 'DD/MM/YYYY'), 1000");
  const Linhas t = Monta(3).MDFe;
  const Linhas esperado = {"incluirinfMunDescarga", "CMUNDESCARGA_46=5003702", "XMUNDESCARGA_47=DOURADOS",
                           "incluirinfCT", "NCT_52=55", "SERIE_53=1", "DEMI_55=2026-12-06", "VCARGA_56=1000.00",
                           "salvarinfCT", "incluirinfNFe", "CHNFE_58=" + ChaveNFe(1234), "salvarinfNFe",
                           "incluirinfNF", "CNPJ_61=33444555000172", "UF_62=MS", "NNF_63=321", "SERIE_64=2",
                           "DEMI_65=2026-12-05", "VNF_66=99.90", "PIN_67=123456789", "salvarinfNF",
                           "salvarinfMunDescarga"};
  EXPECT_NE(std::search(t.begin(), t.end(), esperado.begin(), esperado.end()), t.end());
  try {
    Converte(t);
    ADD_FAILURE() << "paper documents converted";
  } catch (const fiscal::FiscalError& e) {
    // Looks for part of the message, so that a refusal for some other reason does not pass as this
    // one.
    EXPECT_NE(std::string(e.what()).find("documentos em papel"), std::string::npos) << e.what();
  }
}

// Every key and block the text writes is one the engine's table knows.
TEST_F(MDFeTx2Tests, EveryKeyOfTheTextIsInTheEnginesTable) {
  const fiscal::MDFeLayout& layout = fiscal::MDFeLayout::v300();
  // Manifest 4 is left out because it has no key and cannot be built. The other three cover
  // different optional groups between them.
  for (int id : {1, 2, 3}) {
    for (const std::string& linha : Monta(id).MDFe) {
      const size_t eq = linha.find('=');
      if (eq == std::string::npos) {
        // A line without "=" is a block marker. Dropping 7 letters for incluir, or 6 for salvar,
        // in either case, leaves the block's name: "incluirRodo" and "salvarRodo" both give
        // "Rodo".
        const std::string nome = linha.substr(linha.rfind("incluir", 0) == 0 || linha.rfind("INCLUIR", 0) == 0 ? 7 : 6);
        EXPECT_NE(layout.block(nome), nullptr) << linha;
      } else {
        EXPECT_NE(layout.field(linha.substr(0, eq)), nullptr) << linha;
      }
    }
  }
}

}  // namespace
}  // namespace edoc::test
