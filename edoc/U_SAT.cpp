/*
 * Issues, consults, cancels and prints CF-e receipts through the HTTP service whose address is
 * stored for the point of sale. A TSAT reads that configuration when constructed, turns the coupon
 * into TX2 lines with GerarTX2Sat, posts them, and splits the delimited reply into fields. A
 * successful send goes on to ConsultarCFeSAT, which updates the coupon row, and then to
 * ImprimirCFE. The key, status and description of the latest reply stay in the object's members.
 * Most failures surface as runtime_error with a message meant for the user.
 */
#include "edoc/U_SAT.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <utility>

#include "edoc/U_eDoc_Frame.h"
#include "edoc/U_eDoc_Tx2.h"
#include "foundation/U_TALVO_Texto.h"
#include "foundation/U_Datamodule_Library.h"
#include "platform/db/FormatFloat.h"
#include "platform/db/Query.h"
#include "platform/net/Http.h"
#include "platform/sys/PrivateFiles.h"
#include "platform/sys/Shell.h"

namespace {

const char* const kErroEnvio = "Ocorreu um erro ao enviar o CF-e ao SAT. Segue abaixo o erro retornado.";
const char* const kErroDelimitador =
    "O Delimitador de arquivo, para documentos do tipo CFE, configurado no sitema está diferente do Delimitador "
    "configurado no NeverStop, por favor verifique.";

// The parameters are joined with LEFT JOIN so that a point of sale without them still gives a row;
// its null delimiter is then reported by the constructor with its own message.
const char* const kSqlPontoVenda =
    "SELECT V.SAT_IP, V.SAT_PORTA, V.SAT_SERIE, V.NFCE_IMPRESSORA, V.FORMA_IMPRESSAO, P.SAT_DELIMITADOR"
    "  FROM TALVO_PDV.PDV V"
    "  LEFT JOIN TALVO_PDV.PARAMETROS P ON P.CODIGO_EMPRESA = V.CODIGO_EMPRESA"
    " WHERE V.SEQUENCIAL_PDV = :PDV";

const char* const kSqlGravaTx2 = "UPDATE TALVO_PDV.CUPOM SET TXT2 = :TXT2 WHERE ID_CUPOM = :ID_CUPOM";

// Written only when the situation changes; an empty situation is Null and changes nothing.
const char* const kSqlAtualizaCupom =
    "UPDATE TALVO_PDV.CUPOM SET SITUACAO = :SITUACAO, CHAVE_ACESSO = :CHAVE, NUMERO_DOCUMENTO = :NUMERO,"
    "       SERIE_NFE = :SERIE,"
    "       DATA_AUTORIZACAO = CASE WHEN :SITUACAO = 'A'"
    "                               THEN NVL(DATA_AUTORIZACAO, TO_DATE(:EMISSAO, 'DD/MM/YYYY HH24:MI:SS'))"
    "                               ELSE DATA_AUTORIZACAO END"
    " WHERE SITUACAO <> :SITUACAO AND ID_CUPOM = :ID_CUPOM";

// Where the consumer lives: the coupon's rural property when it has one, else its client.
#define SAT_END(campo) "CASE WHEN C.ID_PROPRIEDADE_RURAL IS NOT NULL THEN PRU." campo " ELSE CLI." campo " END"
// State and city are not columns of the client or the property: they are reached from the CEP
// through the city table. A CEP that is not registered therefore leaves both null.
#define SAT_UF "CASE WHEN C.ID_PROPRIEDADE_RURAL IS NOT NULL THEN PCI.UF ELSE CIC.UF END"
#define SAT_MUN "INITCAP(CASE WHEN C.ID_PROPRIEDADE_RURAL IS NOT NULL THEN PCI.DESCRICAO ELSE CIC.DESCRICAO END)"
// The check in VerificaCupom and the header tags share these joins, so both see the same consumer
// data. The LEFT JOINs keep a coupon without client or property; the plain JOIN means a coupon
// whose PDV row is missing gives no row at all. SAT_END, SAT_UF and SAT_MUN depend on the aliases
// set here.
#define SAT_JUNCOES \
  "  FROM TALVO_PDV.CUPOM C" \
  "  JOIN TALVO_PDV.PDV V ON V.SEQUENCIAL_PDV = C.SEQUENCIAL_PDV" \
  "  LEFT JOIN TALVO_PDV.PARAMETROS PR ON PR.CODIGO_EMPRESA = C.CODIGO_EMPRESA" \
  "  LEFT JOIN TALVO_PDV.EMPRESA E ON E.CODIGO_EMPRESA = C.CODIGO_EMPRESA" \
  "  LEFT JOIN TALVO_PDV.CLIENTE CLI ON CLI.CODIGO_CLIENTE = C.CODIGO_CLIENTE" \
  "  LEFT JOIN TALVO_PDV.CEP CC ON CC.CEP = CLI.CEP" \
  "  LEFT JOIN TALVO_PDV.CIDADE CIC ON CIC.ID_CIDADE = CC.ID_CIDADE" \
  "  LEFT JOIN TALVO_PDV.PROPRIEDADE_RURAL PRU ON PRU.ID_PROPRIEDADE_RURAL = C.ID_PROPRIEDADE_RURAL" \
  "  LEFT JOIN TALVO_PDV.CEP PC ON PC.CEP = PRU.CEP" \
  "  LEFT JOIN TALVO_PDV.CIDADE PCI ON PCI.ID_CIDADE = PC.ID_CIDADE" \
  " WHERE C.ID_CUPOM = :ID_CUPOM"

// A consumer is informed unless the coupon has no document or eleven zeros.
const char* const kSqlCupomSat =
    "SELECT PR.CNPJ_SOFTWARE_HOUSE, V.SAT_VERSAO, V.SAT_ID_MODELO_DOCUMENTO, V.SAT_SIGN_AC,"
    "       CASE WHEN C.CPF IS NULL OR C.CPF = '00000000000' THEN 0 ELSE 1 END"
    "         INFORMADO_CLIENTE,"
    "       " SAT_END("ENDERECO") " CLI_END, " SAT_END("BAIRRO") " CLI_BAIRRO, " SAT_MUN " CLI_MUNI, " SAT_UF " CLI_UF"
    SAT_JUNCOES;

// The column aliases are the tag names and their order is the order of the lines, because
// GerarTags writes the columns as they come until FIM. A null column leaves its tag out, while the
// single blank ' ' keeps the tag with an empty value, as in "IM_C13=". In environment 2 the
// company's identification is replaced by fixed digits.
const char* const kSqlTagsSat =
    "SELECT TRIM(V.SAT_VERSAO) versaoDadosEnt_A03,"
    "       CASE WHEN PR.IDENTIFICACAO_AMBIENTE_NFCE = 2 THEN '22222222222222' ELSE PR.CNPJ_SOFTWARE_HOUSE END CNPJ_B11,"
    "       TRIM(V.SAT_SIGN_AC) signAC_B12,"
    "       LPAD(TO_CHAR(C.SEQUENCIAL_PDV), 3, '0') numeroCaixa_B14,"
    "       CASE WHEN PR.IDENTIFICACAO_AMBIENTE_NFCE = 2 THEN '11111111111111'"
    "            ELSE LPAD(TALVO.SO_NUMERO(E.CNPJ), 14, '0') END CNPJ_C02,"
    "       CASE WHEN PR.IDENTIFICACAO_AMBIENTE_NFCE = 2 THEN '111111111111'"
    "            ELSE NVL(TALVO.SO_NUMERO(E.INSCRICAO_ESTADUAL), ' ') END IE_C12,"
    "       ' ' IM_C13, ' ' cRegTribISSQN_C15, 'N' indRatISSQN_C16,"
    "       CASE WHEN PRU.CNPJ IS NULL THEN"
    "              CASE WHEN LENGTH(C.CPF) = 14 AND NVL(" SAT_UF ", '-') <> 'EX'"
    "                   THEN C.CPF ELSE ' ' END"
    "            WHEN C.CPF IS NOT NULL THEN TALVO.SO_NUMERO(PRU.CNPJ) END CNPJ_E02,"
    "       CASE WHEN PRU.CNPJ IS NULL AND LENGTH(C.CPF) < 14"
    "             AND C.CPF <> '00000000000' AND NVL(" SAT_UF ", '-') <> 'EX'"
    "            THEN C.CPF END CPF_E03,"
    "       CLI.RAZAO_SOCIAL XNOME_E04,"
    "       CASE WHEN C.CPF <> '00000000000' THEN TRIM(" SAT_END("ENDERECO") ") END xLgr_G02,"
    "       CASE WHEN C.CPF <> '00000000000' THEN NVL(TRIM(" SAT_END("NUMERO") "), 'S/N') END nro_G03,"
    "       NULL xCpl_G04,"
    "       CASE WHEN C.CPF <> '00000000000' THEN " SAT_END("BAIRRO") " END xBairro_G05,"
    "       CASE WHEN C.CPF <> '00000000000' THEN " SAT_MUN " END xMun_G06,"
    "       CASE WHEN C.CPF <> '00000000000' THEN " SAT_UF " END UF_G07,"
    "       TALVO_PDV.FORMAT_VALOR_NFCE(CASE WHEN NVL(C.VALOR_APROXIMADO_TRIBUTOS, 0) > 0"
    "            THEN C.VALOR_APROXIMADO_TRIBUTOS ELSE NVL(C.VALOR_TOTAL_TRIBUTOS, 0) END, 2) vCFeLei12741_W22,"
    "       C.ID_CUPOM FIM"
    SAT_JUNCOES;

#define SAT_SIT(lista) "I.SITUACAO_TRIBUTARIA IN (" lista ")"
// This list is the union of SAT_CST and SAT_CSOSN below, so an item that gets either code also
// gets its origin. A code added to one of those lists has to be added here too.
#define SAT_ORIGEM                                                                                                    \
  "'000','010','020','030','040','041','050','051','060','070','090','100','101','102','110','120','130','140','141'," \
  "'150','151','160','170','190','200','201','202','210','220','230','240','241','250','251','260','270','290','500'," \
  "'900'"
// From these situations CST_N07 takes the second and third digits: '020' gives '20'. No code here
// is also in SAT_CSOSN, so an item does not receive both tags.
#define SAT_CST                                                                                                       \
  "'000','010','020','030','040','041','050','051','060','070','090','100','110','120','130','140','141','150','151'," \
  "'160','170','190','200','210','220','230','240','241','250','251','260','270','290'"
// The situations that carry a rate. '040' is absent, for example, so pICMS_N08 is null for it and
// the tag is left out.
#define SAT_ALIQUOTA \
  "'000','010','020','051','070','090','100','110','120','151','170','190','200','210','220','251','270','290','900'"
#define SAT_CSOSN "'101','102','201','202','500','900'"
// True for 01, 02 and codes outside the second list, such as 49 or 99; false for 03, 04 and 06 to
// 09. A null code gives neither true nor false, so the CASE yields null and the tag disappears.
// Code 03 goes by quantity in columns of its own. Rates sent under this test are divided by 100
// with four decimals: 1.65 becomes 0.0165.
#define SAT_BASE(cst) "(" cst " IN ('01', '02') OR " cst " NOT IN ('01', '02', '03', '04', '06', '07', '08', '09'))"
// #casas turns the number into text so that the whole call joins the SQL literal at compile time:
// SAT_VALOR("I.QUANTIDADE", 4) becomes "TALVO_PDV.FORMAT_VALOR_NFCE(I.QUANTIDADE, 4)".
#define SAT_VALOR(expr, casas) "TALVO_PDV.FORMAT_VALOR_NFCE(" expr ", " #casas ")"

// The item number (nItem_H02) is written before these tags, counting the rows.
const char* const kSqlTagsSatItem =
    "SELECT P.CODIGO_PRODUTO cProd_I02, NULL cEAN_I03, P.DESCRICAO xProd_I04,"
    "       CASE WHEN CF.CODIGO_NCM = '99' THEN '99' ELSE LPAD(REPLACE(CF.CODIGO_NCM, '.', ''), 8, '0') END NCM_I05,"
    "       LPAD(REPLACE(CF.CODIGO_CEST, '.', ''), 7, '0') CEST_I05C,"
    "       I.CODIGO_NATUREZA_OPERACAO CFOP_I06, P.CODIGO_UNIDADE_MEDIDA uCom_I07,"
    "       " SAT_VALOR("I.QUANTIDADE", 4) " qCom_I08, " SAT_VALOR("I.VALOR_UNITARIO", 2) " vUnCom_I09,"
    "       'A' indRegra_I11,"
    "       CASE WHEN NVL(I.VALOR_DESCONTO, 0) + NVL(I.VALOR_DESCONTO_VENDA, 0) <> 0"
    "            THEN " SAT_VALOR("NVL(I.VALOR_DESCONTO, 0) + NVL(I.VALOR_DESCONTO_VENDA, 0)", 2) " END vDesc_I12,"
    "       CASE WHEN NVL(I.VALOR_ACRESCIMO, 0) + NVL(I.VALOR_ACRESCIMO_VENDA, 0) <> 0"
    "            THEN " SAT_VALOR("NVL(I.VALOR_ACRESCIMO, 0) + NVL(I.VALOR_ACRESCIMO_VENDA, 0)", 2) " END vOutro_I13,"
    "       " SAT_VALOR("CASE WHEN NVL(I.VALOR_APROXIMADO_TRIBUTOS, 0) > 0 THEN I.VALOR_APROXIMADO_TRIBUTOS"
                        " ELSE NVL(I.VALOR_TOTAL_TRIBUTOS, 0) END", 2) " VITEM12741_M02,"
    "       CASE WHEN " SAT_SIT(SAT_ORIGEM) " THEN CASE WHEN I.ICMS_ORIGEM = 9 THEN 0 ELSE NVL(I.ICMS_ORIGEM, 0) END END"
    "         Orig_N06,"
    "       CASE WHEN " SAT_SIT(SAT_CST) " THEN SUBSTR(I.SITUACAO_TRIBUTARIA, 2, 2) END CST_N07,"
    "       CASE WHEN " SAT_SIT(SAT_ALIQUOTA) " THEN " SAT_VALOR("NVL(I.ICMS_ALIQUOTA, 0)", 2) " END pICMS_N08,"
    "       CASE WHEN " SAT_SIT(SAT_CSOSN) " THEN SUBSTR(I.SITUACAO_TRIBUTARIA, 2, 2) END CSOSN_N10,"
    "       I.PIS_CST CST_Q07,"
    "       CASE WHEN " SAT_BASE("I.PIS_CST") " THEN " SAT_VALOR("NVL(I.PIS_BASE, 0)", 2) " END vBC_Q08,"
    "       CASE WHEN " SAT_BASE("I.PIS_CST") " THEN " SAT_VALOR("NVL(I.PIS_ALIQUOTA, 0) / 100", 4) " END pPIS_Q09,"
    "       CASE WHEN I.PIS_CST = '03' THEN TO_CHAR(I.QUANTIDADE) END qBCProd_Q11,"
    "       CASE WHEN I.PIS_CST = '03' THEN " SAT_VALOR("NVL(I.PIS_VALOR, 0)", 2) " END vAliqProd_Q12,"
    "       I.COFINS_CST CST_S07,"
    "       CASE WHEN " SAT_BASE("I.COFINS_CST") " THEN " SAT_VALOR("NVL(I.COFINS_BASE, 0)", 2) " END vBC_S08,"
    "       CASE WHEN " SAT_BASE("I.COFINS_CST") " THEN " SAT_VALOR("NVL(I.COFINS_ALIQUOTA, 0) / 100", 4)
    " END pCOFINS_S09,"
    "       CASE WHEN I.COFINS_CST = '03' THEN " SAT_VALOR("I.QUANTIDADE", 2) " END qBCProd_S11,"
    "       CASE WHEN I.COFINS_CST = '03' THEN " SAT_VALOR("NVL(I.COFINS_VALOR, 0)", 2) " END vAliqProd_S12,"
    "       I.ID_CUPOM_ITEM FIM"
    "  FROM TALVO_PDV.CUPOM_ITEM I"
    "  LEFT JOIN TALVO_PDV.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
    "  LEFT JOIN TALVO_PDV.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = P.ID_CLASSIFICACAO_FISCAL"
    " WHERE I.ID_CUPOM = :ID_CUPOM AND NVL(I.CANCELADO, 0) = 0"
    " ORDER BY I.SEQUENCIAL_INS, I.ID_CUPOM_ITEM";

// Terminal card payments (not cash), typed non-cash payments, then typed cash carrying the change.
const char* const kSqlTagsSatPagamento =
    "SELECT X.CMP cMP_WA03, X.VMP vMP_WA04, NULL cAdmC_WA05, X.ID FIM"
    "  FROM (SELECT 1 GRUPO, R.ID_CUPOM_RECEBIMENTO ID, F.CODIGO_FORMA_PGTO_SEFAZ CMP,"
    "               TALVO_PDV.FORMAT_VALOR_NFCE(R.VALOR, 2) VMP"
    "          FROM TALVO_PDV.CUPOM_RECEBIMENTO R"
    "          JOIN TALVO_PDV.FORMA_PAGAMENTO F ON F.ID_FORMA_PAGAMENTO = R.ID_FORMA_PAGAMENTO"
    "         WHERE R.ID_CUPOM = :ID_CUPOM AND R.ORIGEM = 'T' AND F.CODIGO_FORMA_PGTO_SEFAZ <> '01'"
    "           AND EXISTS (SELECT 1 FROM TALVO_PDV.TEF_OPERACAO T WHERE T.ID_CUPOM_RECEBIMENTO = R.ID_CUPOM_RECEBIMENTO"
    "                          AND T.TIPO_OPERACAO = 'CRT')"
    "           AND NOT EXISTS (SELECT 1 FROM TALVO_PDV.TEF_OPERACAO T WHERE T.ID_CUPOM_RECEBIMENTO = R.ID_CUPOM_RECEBIMENTO"
    "                              AND T.TIPO_OPERACAO = 'CNC')"
    "        UNION ALL"
    "        SELECT 2, R.ID_CUPOM_RECEBIMENTO, F.CODIGO_FORMA_PGTO_SEFAZ, TALVO_PDV.FORMAT_VALOR_NFCE(R.VALOR, 2)"
    "          FROM TALVO_PDV.CUPOM_RECEBIMENTO R"
    "          JOIN TALVO_PDV.FORMA_PAGAMENTO F ON F.ID_FORMA_PAGAMENTO = R.ID_FORMA_PAGAMENTO"
    "         WHERE R.ID_CUPOM = :ID_CUPOM AND NVL(R.ORIGEM, 'M') = 'M' AND F.CODIGO_FORMA_PGTO_SEFAZ <> '01'"
    "        UNION ALL"
    "        SELECT 3, R.ID_CUPOM_RECEBIMENTO, F.CODIGO_FORMA_PGTO_SEFAZ,"
    "               TALVO_PDV.FORMAT_VALOR_NFCE(R.VALOR + NVL(C.VALOR_TROCO, 0), 2)"
    "          FROM TALVO_PDV.CUPOM_RECEBIMENTO R"
    "          JOIN TALVO_PDV.CUPOM C ON C.ID_CUPOM = R.ID_CUPOM"
    "          JOIN TALVO_PDV.FORMA_PAGAMENTO F ON F.ID_FORMA_PAGAMENTO = R.ID_FORMA_PAGAMENTO"
    "         WHERE R.ID_CUPOM = :ID_CUPOM AND NVL(R.ORIGEM, 'M') = 'M' AND F.CODIGO_FORMA_PGTO_SEFAZ = '01') X"
    " ORDER BY X.GRUPO, X.ID";

// Used to search replies for ASCII words whatever their letter case.
std::string Maiusculas(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}

std::string Digitos(const std::string& s) {
  std::string d;
  for (char c : s)
    if (c >= '0' && c <= '9') d += c;
  return d;
}

std::string Texto(db::Query& q, const char* campo) {
  const auto& f = q.FieldByName(campo);
  return f.IsNull() ? std::string() : f.AsString();
}

// A text of blanks alone returns early; past that point a last non-blank character surely exists,
// so the length is well defined. For " ab " the bounds are 1 and 2, giving two characters.
std::string Trim(const std::string& s) {
  const size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

// The service's "dd/mm/yyyy hh:nn:ss" of the SAT's date (eight digits, hyphens
// ignored) and time (six digits, colons ignored); empty when the date is not whole.
std::string DataHora(const std::string& data, const std::string& hora) {
  // "2024-03-05" and "14:07:09" give "05/03/2024 14:07:09", the form TO_DATE expects in
  // kSqlAtualizaCupom.
  const std::string d = Digitos(data);
  if (d.size() != 8) return "";
  std::string h = Digitos(hora);
  // Pads a short time with zeros on the right and cuts a long one, so the substr calls below stay
  // in range: "1407" reads 14:07:00 and an empty time 00:00:00.
  h.resize(6, '0');
  return d.substr(6, 2) + "/" + d.substr(4, 2) + "/" + d.substr(0, 4) + " " + h.substr(0, 2) + ":" + h.substr(2, 2) +
         ":" + h.substr(4, 2);
}

}  // namespace

// Reads the client's identification from the environment on each call. An unset variable becomes
// an empty text, because building a std::string from a null pointer is undefined.
ClienteSAT ClienteSAT::DaInstalacao() {
  auto valor = [](const char* nome) {
    const char* v = std::getenv(nome);
    return v ? std::string(v) : std::string();
  };
  return {valor("TALVO_SAT_CNPJ"), valor("TALVO_SAT_GRUPO"), valor("TALVO_SAT_USUARIO"), valor("TALVO_SAT_SENHA")};
}

// Works on UTF-8 bytes: at each non-ASCII byte the table is tried, and a match writes one ASCII
// character and skips the whole sequence. "São nº" becomes "Sao n.". A character not in the table,
// such as "ñ", is copied unchanged byte by byte.
std::string TF_SAT::ReplaceCaracteres(const std::string& texto) {
  static const std::pair<const char*, char> trocas[] = {
      {"á", 'a'}, {"ç", 'c'}, {"é", 'e'}, {"í", 'i'}, {"ó", 'o'}, {"ú", 'u'}, {"à", 'a'}, {"è", 'e'}, {"ì", 'i'},
      {"ò", 'o'}, {"ù", 'u'}, {"â", 'a'}, {"ê", 'e'}, {"î", 'i'}, {"ô", 'o'}, {"û", 'u'}, {"ã", 'a'}, {"õ", 'o'},
      {"ë", 'e'}, {"ü", 'u'}, {"º", '.'}, {"ª", '.'}, {"Á", 'A'}, {"Ç", 'C'}, {"É", 'E'}, {"Í", 'I'}, {"Ó", 'O'},
      {"Ú", 'U'}, {"À", 'A'}, {"È", 'E'}, {"Ì", 'I'}, {"Ò", 'O'}, {"Ù", 'U'}, {"Â", 'A'}, {"Ê", 'E'}, {"Î", 'I'},
      {"Ô", 'O'}, {"Û", 'U'}, {"Ã", 'A'}, {"Õ", 'O'}, {"Ë", 'E'}, {"Ü", 'U'},
  };
  std::string saida;
  saida.reserve(texto.size());
  for (size_t i = 0; i < texto.size();) {
    bool trocado = false;
    if (static_cast<unsigned char>(texto[i]) >= 0x80)
      for (const auto& [de, para] : trocas) {
        const size_t n = std::char_traits<char>::length(de);
        if (texto.compare(i, n, de) == 0) {
          saida += para;
          i += n;
          trocado = true;
          break;
        }
      }
    if (!trocado) saida += texto[i++];
  }
  return saida;
}

// Appends the current row of `q` to `lista` as "name=value" lines, so the caller must already be
// on a row. Columns after FIM are not written, which lets a query end with its row id without
// sending it.
void TF_SAT::GerarTags(std::vector<std::string>& lista, db::DataSet& q) {
  for (int i = 0; i < q.FieldCount(); ++i) {
    db::Field& f = q.Fields(i);
    if (Maiusculas(f.FieldName()) == "FIM") break;
    if (f.IsNull() || f.AsString().empty()) continue;  // the empty text is Null, as on the server of the design
    // Trimming comes after the empty test, so a value of blanks only still writes its tag with
    // nothing after the equals sign.
    lista.push_back(f.FieldName() + "=" + Trim(JuntaLinhas(ReplaceCaracteres(f.AsString()))));
  }
}

TF_SAT* F_SAT = nullptr;

namespace {
// The TSAT objects alive: the shared form goes with the last, so one that ends while another
// works leaves the other's form in place.
int satsVivos = 0;
}  // namespace

TF_SAT::TF_SAT(ui::Component* owner) : ui::Form(owner, "F_SAT") {}

TF_SAT::~TF_SAT() {
  // Clears the shared pointer when the form is destroyed by any route, so that the next TSAT
  // creates a new form instead of using a destroyed one. Another instance leaves the pointer
  // alone.
  if (F_SAT == this) F_SAT = nullptr;
}

// The count rises only after the form exists, so a creation that raises does not leave a user
// counted that never came to be.
TSAT::FormularioCompartilhado::FormularioCompartilhado() {
  if (!F_SAT) F_SAT = ui::Form::Create<TF_SAT>(nullptr);
  ++satsVivos;
}

TSAT::FormularioCompartilhado::~FormularioCompartilhado() {
  // The pointer is tested as well because the form may already be gone and have cleared it in its
  // own destructor.
  if (--satsVivos == 0 && F_SAT) ui::Free(F_SAT);
}

TSAT::TSAT(double sequencialPDV, double idCupom, db::Database* pdv, ClienteSAT cliente)
    : pdv_(pdv ? pdv : &DataModule_Library->Database1), cliente_(std::move(cliente)) {
  // The id is kept as text since it serves as query parameter, as IdIntegracao and as the filter
  // of the consultation's address, and these must agree for the service to find the coupon again.
  idCupom_ = db::FloatToStr(idCupom);
  db::Query q(pdv_);
  q.SQL().SetText(kSqlPontoVenda);
  q.ParamByName("PDV").SetAsFloat(sequencialPDV);
  q.Open();
  if (!q.Eof()) {
    ip_ = Trim(Texto(q, "SAT_IP"));
    porta_ = Trim(Texto(q, "SAT_PORTA"));
    serie_ = Texto(q, "SAT_SERIE");
    impressora_ = Texto(q, "NFCE_IMPRESSORA");
    formaImpressao_ = Texto(q, "FORMA_IMPRESSAO");
    delimitador_ = Texto(q, "SAT_DELIMITADOR");
  }
  q.Close();
  // Also catches a point of sale that was not found: without a row the members keep their empty
  // texts.
  if (ip_.empty() || porta_.empty())
    throw std::runtime_error(
        "Os parâmetros de comunicação do SAT não estão informados na Tela Parametros de PDV, aba SAT.");
  // An empty delimiter must not get past here: find would match it at each position without
  // advancing, and the loop in Campos would never end.
  if (delimitador_.empty())
    throw std::runtime_error("O delimitador de campo utilizado na leitura do arquivo de retorno não está configurado "
                             "na talvo_pdv.parametros campo sat_delimitador.");
}

// Checks, before any text is built, the data the receipt needs and raises at the first gap, so the
// user sees one message at a time. It sends and changes nothing.
void TSAT::VerificaCupom() {
  db::Query q(pdv_);
  q.SQL().SetText(kSqlCupomSat);
  q.ParamByName("ID_CUPOM").SetAsString(idCupom_);
  q.Open();
  if (q.Eof()) throw std::runtime_error("O cupom " + idCupom_ + " não foi encontrado.");
  // Null, empty and blank-only values all count as missing.
  auto vazio = [&](const char* campo) { return Trim(Texto(q, campo)).empty(); };
  if (vazio("CNPJ_SOFTWARE_HOUSE")) throw std::runtime_error("O CNPJ da Software House não está parametrizado.");
  if (vazio("SAT_VERSAO")) throw std::runtime_error("A versão do SAT utilizado não está parametrizada.");
  if (vazio("SAT_ID_MODELO_DOCUMENTO"))
    throw std::runtime_error("O modelo de documento utilizado para o SAT não está parametrizado.");
  if (vazio("SAT_SIGN_AC")) throw std::runtime_error("A assinatura do SAT não está parametrizada.");
  // The address is required only when the consumer is identified; a coupon without a document, or
  // with eleven zeros, skips these checks.
  if (q.FieldByName("INFORMADO_CLIENTE").AsInteger() == 1) {
    if (vazio("CLI_UF"))
      throw std::runtime_error("A UF do cliente não foi informada. Por favor verifique se o CEP do cliente está cadastrado.");
    if (vazio("CLI_MUNI"))
      throw std::runtime_error("O município do cliente não foi informado. Por favor verifique se o município está "
                               "informado no cadastro do cliente.");
    if (vazio("CLI_BAIRRO"))
      throw std::runtime_error("O bairro do cliente não foi informado. Por favor verifique se o bairro está informado "
                               "no cadastro do cliente.");
    if (vazio("CLI_END"))
      throw std::runtime_error("O endereço do cliente não foi informado. Por favor verifique se o endereço está "
                               "informado no cadastro do cliente.");
  }
}

// Produces the complete TX2 in order: opening lines, header tags, one block per item, one part per
// payment, the optional printer and the closing line. Each item or payment must stay between its
// own opening and closing markers, since the tag names repeat from one block to the next.
void TSAT::GerarTX2Sat(TNFCe& rCFe) {
  VerificaCupom();
  std::vector<std::string> l = {"Formato=tx2", "IdIntegracao=" + idCupom_, kTx2Incluir};
  auto abre = [&](db::Query& q, const char* sql) {
    q.SQL().SetText(sql);
    q.ParamByName("ID_CUPOM").SetAsString(idCupom_);
    q.Open();
  };
  db::Query cab(pdv_);
  abre(cab, kSqlTagsSat);
  if (!cab.Eof()) TF_SAT::GerarTags(l, cab);
  db::Query itens(pdv_);
  abre(itens, kSqlTagsSatItem);
  int n = 0;
  for (itens.First(); !itens.Eof(); itens.Next()) {
    l.push_back(kTx2IncluirItem);
    // Numbers the rows actually sent. The query leaves cancelled items out, so with the second of
    // three cancelled the remaining two are numbered 1 and 2.
    l.push_back("nItem_H02=" + std::to_string(++n));
    TF_SAT::GerarTags(l, itens);
    l.push_back(kTx2SalvarItem);
  }
  db::Query pag(pdv_);
  abre(pag, kSqlTagsSatPagamento);
  // The query adds the coupon's change to typed cash: a cash receipt of 30.00 with 20.00 of change
  // is sent as 50.00.
  for (pag.First(); !pag.Eof(); pag.Next()) {
    l.push_back("INCLUIRPARTE=PAGAMENTO");
    TF_SAT::GerarTags(l, pag);
    l.push_back("SALVARPARTE=PAGAMENTO");
  }
  if (formaImpressao_ == "E" && !impressora_.empty()) l.push_back("Impressora=" + impressora_);
  l.push_back(kTx2Salvar);
  // Assigned only at the end, so when a check or a query raises, the caller's list keeps what it
  // held before.
  rCFe.NFCe = std::move(l);
}

void TSAT::enviarCFESat(TNFCe& rCFe, TRetornoManager& result) {
  // Only the building of the text is wrapped here. EnviarTextoCFe adds the same heading to its own
  // errors, so calling it inside this try would repeat the heading.
  try {
    GerarTX2Sat(rCFe);
  } catch (const std::exception& e) {
    throw std::runtime_error(std::string(kErroEnvio) + "\r" + e.what());
  }
  EnviarTextoCFe(rCFe.NFCe, result);
}

std::string TSAT::Get(const std::string& caminho) { return Pedido("GET", caminho, ""); }

std::string TSAT::Post(const std::string& caminho, const std::string& corpo) { return Pedido("POST", caminho, corpo); }

// Common path of Get and Post. `caminho` must start with a slash and have its values already
// encoded, as it is appended to host and port unchanged. Only the body is returned, so the callers
// judge the outcome by its text.
std::string TSAT::Pedido(const std::string& metodo, const std::string& caminho, const std::string& corpo) {
  net::HttpRequest r;
  r.method = metodo;
  r.url = "http://" + ip_ + ":" + porta_ + caminho;
  r.body = corpo;
  r.headers = {{"Cookie", "ManagerAPIWeb=cnpj=" + cliente_.cnpj + "&grupo=" + cliente_.grupo + "&usuario=" +
                              cliente_.usuario + "&senha=" + cliente_.senha + ";"},
               {"Content-Encoding", "UFT-8"},
               {"Content-Language", "pt-br"},
               {"Accept", "*/*"}};
  return net::Send(r).body;
}

// Raises when the reply contains "exception" in any letter case, with the text left after the
// first two fields. With a comma as delimiter, "EXCEPTION,X,Falha" raises " Falha". With fewer
// delimiters it keeps what follows the last one found. An empty reply passes, so callers test for
// that themselves.
void TSAT::VerificaRetorno(const std::string& retorno) const {
  if (Maiusculas(retorno).find("EXCEPTION") == std::string::npos) return;
  std::string resto = retorno;
  for (int i = 0; i < 2; ++i) {
    const size_t d = resto.find(delimitador_);
    if (d == std::string::npos) break;
    resto = resto.substr(d + delimitador_.size());
  }
  throw std::runtime_error(" " + resto);
}

// Splits on the configured delimiter and keeps empty fields: "a,,c" gives "a", "" and "c". A reply
// without the delimiter raises, so a returned list has at least two entries and callers may read
// c[0] directly.
std::vector<std::string> TSAT::Campos(const std::string& retorno) const {
  if (retorno.find(delimitador_) == std::string::npos) throw std::runtime_error(kErroDelimitador);
  std::vector<std::string> campos;
  size_t inicio = 0;
  for (;;) {
    const size_t d = retorno.find(delimitador_, inicio);
    campos.push_back(retorno.substr(inicio, d == std::string::npos ? std::string::npos : d - inicio));
    if (d == std::string::npos) break;
    inicio = d + delimitador_.size();
  }
  return campos;
}

void TSAT::EnviarTextoCFe(const std::vector<std::string>& texto, TRetornoManager& result) {
  try {
    const std::string retorno = Post("/ManagerAPIWeb/nfce/envia", net::EncodeQueryValue(TextoTx2(texto)));
    // The text is stored once the service has answered but before the answer is judged, so a
    // refused coupon still keeps what was sent. When the post itself raises, nothing is stored.
    try {
      db::Query grava(pdv_);
      grava.SQL().SetText(kSqlGravaTx2);
      grava.ParamByName("TXT2").SetAsString(TextoTx2(texto));
      grava.ParamByName("ID_CUPOM").SetAsString(idCupom_);
      grava.ExecSQL();
    } catch (const std::exception& e) {
      throw std::runtime_error(std::string("Erro ao atualizar o TX2!\r") + e.what());
    }
    VerificaRetorno(retorno);
    // Has to come before Campos, which would report an empty reply as a delimiter mismatch.
    if (retorno.empty())
      throw std::runtime_error("Problema ao Enviar CFe ao SAT: O retorno não foi preenchido pelo SAT");
    const std::vector<std::string> c = Campos(retorno);
    protocolo_ = c[0];
    chave_ = c.size() > 1 ? c[1] : "";
    stat_ = c.size() > 2 ? c[2] : "";
    size_t pos = 0;
    // Finds the third delimiter, stepping over the first two. In "1,K,06000,ok" the search stops
    // at 1, 3 and 9, and the description is the rest from there, including that delimiter.
    for (int i = 0; i < 3 && pos != std::string::npos; ++i) {
      pos = retorno.find(delimitador_, pos);
      if (i < 2 && pos != std::string::npos) pos += delimitador_.size();
    }
    descricao_ = pos == std::string::npos ? "" : retorno.substr(pos);
    if (stat_ != "06000") throw std::runtime_error("Problema ao Enviar CFe ao SAT: " + retorno);
    // The consultation comes first because it records the authorization on the coupon and reads
    // the key again, and that key is then printed. If printing fails, the error carries the
    // sending heading although the coupon row has already been updated.
    ConsultarCFeSAT(result);
    ImprimirCFE(chave_);
  } catch (const std::exception& e) {
    throw std::runtime_error(std::string(kErroEnvio) + "\r" + e.what());
  }
}

void TSAT::ConsultarCFeSAT(TRetornoManager& result) {
  const std::string retorno = Get("/ManagerAPIWeb/nfce/consultaoffline?consulta=sat&filtro=idintegracao=" + idCupom_);
  if (retorno.empty())
    throw std::runtime_error("Problema ao Consultar CFe no SAT: O retorno não foi preenchido pelo SAT");
  // Tested before the general checks so that a missing coupon raises its own exception type, which
  // a caller can tell apart from a communication or format error.
  if (Maiusculas(retorno).find("NENHUM REGISTRO FOI ENCONTRADO") != std::string::npos)
    throw TRegistroNaoEncontrado("O Cupom Consultado não foi encontrado no SAT.");
  VerificaRetorno(retorno);
  const std::vector<std::string> c = Campos(retorno);
  // Counts fields from 1 and gives an empty text for one the reply does not have, so a short reply
  // does not read past the list.
  auto campo = [&](size_t n) { return c.size() >= n ? c[n - 1] : std::string(); };
  chave_ = campo(1);
  stat_ = campo(3);
  const std::string data = Digitos(campo(5));
  // Turns "20240305" into "05/03/2024"; a date without exactly eight digits becomes empty.
  dataEmissao_ = data.size() == 8 ? data.substr(6, 2) + "/" + data.substr(4, 2) + "/" + data.substr(0, 4) : "";
  horaEmissao_ = campo(6);
  numeroCupom_ = campo(7);
  descricao_ = campo(10);

  result.numero_documento = numeroCupom_;
  result.chaveAcesso = chave_;
  // Only these two statuses set the situation. With any other, result.situacao keeps the value the
  // caller passed in and is still handed to the update below.
  if (stat_ == "06000") {
    result.situacao = "A";
    result.codigoRetorno = "100";
    result.descricaoRetorno = "Autorizado o uso da CFe pelo SAT.";
  } else if (stat_ == "07000") {
    result.situacao = "C";
    result.codigoRetorno = "101";
    result.descricaoRetorno = "Cancelamento Homologado pelo SAT.";
  }
  try {
    // The update's condition skips a coupon already in this situation, so repeating the
    // consultation does not rewrite it. An authorization date already present is kept through NVL.
    db::Query q(pdv_);
    q.SQL().SetText(kSqlAtualizaCupom);
    q.ParamByName("SITUACAO").SetAsString(result.situacao);
    q.ParamByName("CHAVE").SetAsString(chave_);
    q.ParamByName("NUMERO").SetAsString(numeroCupom_);
    q.ParamByName("SERIE").SetAsString(serie_);
    q.ParamByName("EMISSAO").SetAsString(DataHora(campo(5), horaEmissao_));
    q.ParamByName("ID_CUPOM").SetAsString(idCupom_);
    q.ExecSQL();
  } catch (const std::exception& e) {
    throw std::runtime_error(std::string("Falha ao atualizar o cupom! ") + e.what());
  }
}

// A refused cancellation does not raise: it returns an empty situation and a message with status
// and description, so the caller must test `situacao`. Exception replies and replies without the
// delimiter do raise. The coupon row is not updated here.
TRetornoManager TSAT::CancelarCFESAT(const std::string& chaveAcesso, const std::string& /*justificativa*/) {
  const std::string retorno = Post("/ManagerAPIWeb/nfce/cancela", net::EncodeQueryValue("chavenota=" + chaveAcesso));
  VerificaRetorno(retorno);
  const std::vector<std::string> c = Campos(retorno);
  protocolo_ = c[0];
  stat_ = c.size() > 1 ? c[1] : "";
  // Campos has already proved that the first delimiter exists, so adding its length to the
  // position is valid. The description runs from the second one: in "P,07000,ok" that is position
  // 7.
  size_t pos = retorno.find(delimitador_);
  pos = retorno.find(delimitador_, pos + delimitador_.size());
  descricao_ = pos == std::string::npos ? "" : retorno.substr(pos);
  TRetornoManager result;
  if (stat_ == "07000") {
    result.situacao = "C";
    result.descricaoRetorno = descricao_;
  } else {
    result.situacao = "";
    result.descricaoRetorno = "\r Problema ao Cancelar CFe pelo SAT. \r" + stat_ + ": " + descricao_;
  }
  return result;
}

// Form "E" has the service print one copy on its side and returns its reply. Any other form asks
// for the address of a PDF, downloads it, prints it from this machine and returns that address.
std::string TSAT::ImprimirCFE(const std::string& chaveAcesso) {
  if (formaImpressao_ == "E") {
    std::string caminho = "/ManagerAPIWeb/nfce/imprime?ChaveNota=" + chaveAcesso + "&Url=0&ModoImpressao=impressora";
    // The name is encoded because printer names may hold blanks or backslashes; without one, the
    // parameter is left out of the request.
    if (!impressora_.empty()) caminho += "&Impressora=" + net::EncodeQueryValue(impressora_);
    return Get(caminho + "&quantidade=1");
  }
  const std::string endereco = Get("/ManagerAPIWeb/nfce/imprime?ChaveNota=" + chaveAcesso + "&Url=1&ModoImpressao=PDF");
  net::HttpRequest r;
  // The reply body is itself the address to download, so line ends or blanks around it must go
  // before it is used as a URL.
  r.url = Trim(endereco);
  const std::string pdf = net::Send(r).body;
  const std::string arquivo = GetNomeDiretorioTemp() + chaveAcesso + ".pdf";
  // The shell prints from a file path, so the PDF has to be on disk first; it is named by the
  // access key in the temporary folder.
  sys::WriteFileSafely(arquivo, pdf);
  if (!sys::CurrentShell().Print(arquivo, ""))
    throw std::runtime_error("Não foi possível imprimir o arquivo " + arquivo);
  return endereco;
}
