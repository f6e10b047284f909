/*
 * Prints the freight letters of the selected CT-e: one SQL statement gathers a letter's figures
 * and parties, a JSON design lays three copies on one A4 page, and RelatorioCartaFrete joins the
 * two. The design finds its data by column name, so the names in MontaSql, kExtras and the Desenho
 * methods have to agree. Control starts in imprimeCartaFrete, which hands the screen's selection
 * to TCartaFrete; that object reaches back through the callbacks of InterfaceCartaFrete to warn,
 * to ask about a reprint and to print. Both queries take their CT-e ids from the table
 * TALVO.CLAUSULA_IN, so the ids must be there before the report is built.
 */
#include "edoc/U_eDocCartaFreteRelatorio.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <zint.h>

#include "edoc/U_eDoc_Frame.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_Preview.h"
#include "foundation/U_TALVO.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/fiscal/DocumentoPintura.h"
#include "platform/report/FonteConsulta.h"
#include "platform/report/Formato.h"
#include "platform/ui/Events.h"
#include "platform/ui/Messages.h"

namespace cartafrete {

namespace {

// A payer column by the CT-e's taker role (0 sender, 1 dispatcher, 2 receiver, 3 recipient,
// 4 the payer's own columns); an empty name for a role that has no such column.
std::string Tomador(const char* rem, const char* exp, const char* rec, const char* des, const char* tom,
                    const char* nome) {
  // A role without a column becomes the literal NULL, which keeps its place in the DECODE;
  // dropping the argument would pair the following roles with the wrong columns.
  auto c = [](const char* col) { return *col ? std::string("C.") + col : std::string("NULL"); };
  // The payer's own column stands last, as the default of the DECODE, so it serves role 4 and also
  // a null role. The alias is the name the design and the constructor look up.
  return "DECODE(C.TOMADOR_PAPEL, 0, " + c(rem) + ", 1, " + c(exp) + ", 2, " + c(rec) + ", 3, " + c(des) + ", " +
         c(tom) + ") " + nome;
}

// Select columns of vehicle n out of the joined table Qn. The trip's first vehicle column has no
// digit while its alias does: n = 1 gives V.CODIGO_VEICULO CODIGO_VEICULO1, n = 2 gives
// V.CODIGO_VEICULO2 CODIGO_VEICULO2. The numbered aliases let Desenho::Veiculos build its field
// names in a loop. A vehicle without a brand shows the first 30 characters of its description.
std::string Veiculo(int n) {
  const std::string s = std::to_string(n), q = "Q" + s;
  return "V.CODIGO_VEICULO" + std::string(n == 1 ? "" : s) + " CODIGO_VEICULO" + s + ", NVL(" + q + ".MARCA, SUBSTR(" +
         q + ".DESCRICAO, 1, 30)) MARCA_VEICULO" + s + ", " + q + ".NUMERO_PLACA NUMERO_PLACA" + s + ", " + q +
         ".CIDADE_PLACA CIDADE_PLACA" + s + ", " + q + ".UF_PLACA UF_PLACA" + s;
}

// The join that supplies the alias Qn used by Veiculo(n), so the two must be called for the same
// numbers. It is a left join because a trip may fill fewer than four vehicle columns, and an inner
// join would then lose the letter.
std::string JuntaVeiculo(int n) {
  const std::string s = std::to_string(n);
  return "  LEFT JOIN TALVO_FRO.EQUIPAMENTO Q" + s + " ON Q" + s + ".CODIGO_EQUIPAMENTO = V.CODIGO_VEICULO" +
         (n == 1 ? "" : s) + "\n";
}

// Puts the statement together in pieces, each select piece ending in the comma that the next one
// needs. The deductions inside SALDO_RECEBER pass through NVL because in Oracle one null operand
// would turn the whole balance into null.
std::string MontaSql() {
  std::string s =
      "SELECT CF.SEQUENCIAL_CARTA_FRETE, CF.ID_CTE, C.SERIE, C.NUMERO_DOCUMENTO, C.CHAVE_ACESSO, C.DATA_EMISSAO,\n"
      "       VP.ID_CTE_VIAGEM, VP.REGISTRO_CIOT, C.ID_EMITENTE EMITENTE_ID_ENTIDADE,\n"
      "       NVL(CF.TOTAL_SUBCONTRATACAO, 0) TOTAL_SUBCONTRATACAO, NVL(VP.CARTA_FRETE_SEGURO_VALOR, 0) VALOR_SEGURO,\n"
      "       NVL(VP.CARTA_FRETE_PEDAGIO_VALOR, 0) VALOR_PEDAGIO, NVL(VP.VALOR_INSS_SUBCONTRATADO, 0) VALOR_INSS,\n"
      "       NVL(VP.VALOR_SEST_SENAT_SUBCONTRATADO, 0) VALOR_SISTSENAT, NVL(VP.VALOR_IRRF_SUBCONTRATADO, 0) VALOR_IRRF,\n"
      "       CF.VALOR_SUBCONTRATACAO VALOR_COMBINADO, CF.QUANTIDADE_ENTREGUE, CF.PERCENTUAL_TOLERANCIA,\n"
      "       CF.TIPO_TOLERANCIA, NVL(CF.OUTROS_DESCONTOS, 0) OUTROS_DESCONTOS,\n"
      "       NVL(C.SUBCONTRATADO_ADIANTAMENTO, 0) SUBCONTRATADO_ADIANTAMENTO,\n"
      "       NVL(CF.TOTAL_SUBCONTRATACAO, 0) - NVL(VP.VALOR_INSS_SUBCONTRATADO, 0)\n"
      "         - NVL(VP.VALOR_SEST_SENAT_SUBCONTRATADO, 0) - NVL(C.SUBCONTRATADO_ADIANTAMENTO, 0)\n"
      "         - NVL(VP.CARTA_FRETE_PEDAGIO_VALOR, 0) - NVL(VP.VALOR_IRRF_SUBCONTRATADO, 0)\n"
      "         - NVL(VP.CARTA_FRETE_SEGURO_VALOR, 0) SALDO_RECEBER,\n"
      "       (SELECT MAX(F.NOME) FROM TALVO_RH.FUNCIONARIO F WHERE UPPER(F.USERNAME) = UPPER(TRIM(USER))) FUNCINARIO,\n"
      "       C.EMITENTE_RAZAO_SOCIAL, C.EMITENTE_NOME_FANTASIA, C.EMITENTE_CNPJ, C.EMITENTE_INSCRICAO_ESTADUAL,\n"
      "       C.EMITENTE_LOGRADOURO, C.EMITENTE_NUMERO, C.EMITENTE_CEP, C.EMITENTE_CIDADE, C.EMITENTE_UF,\n"
      "       C.EMITENTE_LOGRADOURO || ' - ' || C.EMITENTE_NUMERO EMITENTE_LOGRADOURO_COMPLETO,\n"
      "       C.EMITENTE_CEP || ' - ' || C.EMITENTE_CIDADE || ' - ' || C.EMITENTE_NUMERO EMITENTE_CEP_COMPLETO,\n";
  // The payer's data, chosen by role. TOMADOR_CNPJ is written out instead of going through Tomador
  // because each branch needs its own NVL from CNPJ to CPF, for a payer who is a person.
  s += "       " +
       Tomador("REMETENTE_RAZAO_SOCIAL", "EXPEDIDOR_RAZAO_SOCIAL", "RECEBEDOR_RAZAO_SOCIAL",
               "DESTINATARIO_RAZAO_SOCIAL", "TOMADOR_RAZAO_SOCIAL", "TOMADOR_RAZAO_SOCIAL") +
       ",\n       " +
       Tomador("REMETENTE_NOME_FANTASIA", "", "", "", "TOMADOR_NOME_FANTASIA", "TOMADOR_NOME_FANTASIA") +
       ",\n       DECODE(C.TOMADOR_PAPEL, 0, NVL(C.REMETENTE_CNPJ, C.REMETENTE_CPF), 1, NVL(C.EXPEDIDOR_CNPJ, "
       "C.EXPEDIDOR_CPF), 2, NVL(C.RECEBEDOR_CNPJ, C.RECEBEDOR_CPF), 3, NVL(C.DESTINATARIO_CNPJ, "
       "C.DESTINATARIO_CPF), NVL(C.TOMADOR_CNPJ, C.TOMADOR_CPF)) TOMADOR_CNPJ,\n       " +
       Tomador("REMETENTE_INSCRICAO_ESTADUAL", "EXPEDIDOR_INSCRICAO_ESTADUAL", "RECEBEDOR_INSCRICAO_ESTADUAL",
               "DESTINATARIO_INSCRI_ESTADUAL", "TOMADOR_INSCRICAO_ESTADUAL", "TOMADOR_INSCRICAO_ESTADUAL") +
       ",\n       " +
       Tomador("REMETENTE_LOGRADOURO", "EXPEDIDOR_ENDERECO", "RECEBEDOR_ENDERECO", "DESTINATARIO_LOGRADOURO",
               "TOMADOR_LOGRADOURO", "TOMADOR_LOGRADOURO") +
       ",\n       " +
       Tomador("REMETENTE_NUMERO", "EXPEDIDOR_NUMERO", "RECEBEDOR_NUMERO", "DESTINATARIO_NUMERO", "TOMADOR_NUMERO",
               "TOMADOR_NUMERO") +
       ",\n       " +
       Tomador("REMETENTE_CEP", "EXPEDIDOR_CEP", "RECEBEDOR_CEP", "DESTINATARIO_CEP", "TOMADOR_CEP", "TOMADOR_CEP") +
       ",\n       " +
       Tomador("REMETENTE_CIDADE", "EXPEDIDOR_CIDADE", "RECEBEDOR_CIDADE", "DESTINATARIO_CIDADE", "TOMADOR_CIDADE",
               "TOMADOR_CIDADE") +
       ",\n       " +
       Tomador("REMETENTE_UF", "EXPEDIDOR_UF", "RECEBEDOR_UF", "DESTINATARIO_UF", "TOMADOR_UF", "TOMADOR_UF") + ",\n";
  // The driver's name and CPF come from the CT-e's driver (M) or else the trip's (VM); the other
  // driver data hang on the entity and employee found through that CPF. MAX in the
  // RETIRAR_CABECALHO subquery guarantees a single value, null when the issuer has no parameter
  // row.
  s +=
      "       NVL(M.NOME, VM.NOME) MOTORISTA_NOME, NVL(M.CPF, VM.CPF) MOTORISTA_CPF,\n"
      "       NVL(ME.NUMERO_RG, ME.RG_INSCRICAO) MOTORISTA_RG,\n"
      "       ME.FONE MOTORISTA_FONE, ME.CIDADE MOTORISTA_CIDADE, ME.UF MOTORISTA_UF, MF.CNH MOTORISTA_CNH,\n"
      "       MF.VALIDADE_CNH MOTORISTA_VALIDADE_CNH, MF.NUMERO_PIS,\n"
      "       C.SUBCONTRATADO_ID_ENTIDADE, S.NOME SUBCONTRATADO_NOME, S.ENDERECO SUBCONTRATADO_ENDERECO,\n"
      "       S.CIDADE SUBCONTRATADO_CIDADE, S.UF SUBCONTRATADO_UF, S.FONE SUBCONTRATADO_FONE,\n"
      "       S.CPF_CNPJ SUBCONTRATADO_CPF_CNPJ, S.RG_INSCRICAO SUBCONTRATADO_RG_INSCRICAO,\n"
      "       C.EXPEDIDOR_RAZAO_SOCIAL || ' - ' || C.EXPEDIDOR_ENDERECO EXPEDIDOR,\n"
      "       C.RECEBEDOR_RAZAO_SOCIAL || ' - ' || C.RECEBEDOR_ENDERECO RECEBEDOR,\n"
      "       C.PRODUTO_PREDOMINANTE, NVL(C.VALOR_TOTAL_CARGA, 0) VALOR_TOTAL_CARGA,\n"
      "       CG.QUANTIDADE CARGA_QUANTIDADE, CG.TIPO_MEDIDA CARGA_UNIDADE,\n"
      "       NVL(C.VALOR_PRESTACAO_SERVICO_TOTAL, 0) VALOR_PRESTACAO_SERVICO_TOTAL,\n"
      "       (SELECT MAX(P.RETIRAR_CABECALHO_CARTA_FRETE) FROM TALVO_VEN.PARAMETROS P\n"
      "         WHERE P.SEQUENCIAL_TRANSPORTADORA = C.ID_EMITENTE) RETIRAR_CABECALHO,\n";
  // The vehicles close the select list, so the fourth goes without a comma; a column added after
  // them would need one here.
  for (int n = 1; n <= 4; ++n) s += "       " + Veiculo(n) + (n < 4 ? ",\n" : "\n");
  // The MIN subqueries hold the driver, entity, employee and cargo joins to one row. Without them
  // a CT-e with two drivers would bring its letter twice; with them it takes the driver with the
  // lower id. CPFs are compared without dots and dashes on both sides, since the tables may format
  // them differently.
  s +=
      "  FROM TALVO_FIS.CTE_CARTA_FRETE CF\n"
      "  JOIN TALVO_FIS.CTE C ON C.ID_CTE = CF.ID_CTE\n"
      "  LEFT JOIN TALVO_FIS.CTE_VIAGEM_PEDIDO VP ON VP.ID_CTE_VIAGEM_PEDIDO = C.ID_CTE_VIAGEM_PEDIDO\n"
      "  LEFT JOIN TALVO_FIS.CTE_VIAGEM V ON V.ID_CTE_VIAGEM = VP.ID_CTE_VIAGEM\n"
      "  LEFT JOIN TALVO_VEN.ENTIDADE S ON S.ID_ENTIDADE = C.SUBCONTRATADO_ID_ENTIDADE\n"
      "  LEFT JOIN TALVO_FIS.CTE_MOTORISTA M ON M.ID_CTE_MOTORISTA =\n"
      "       (SELECT MIN(M2.ID_CTE_MOTORISTA) FROM TALVO_FIS.CTE_MOTORISTA M2 WHERE M2.ID_CTE = C.ID_CTE)\n"
      // a CT-e without its own driver: the trip's first one
      "  LEFT JOIN TALVO_FIS.CTE_VIAGEM_MOTORISTA VM ON M.ID_CTE_MOTORISTA IS NULL AND VM.ID_CTE_VIAGEM_MOTORISTA =\n"
      "       (SELECT MIN(V2.ID_CTE_VIAGEM_MOTORISTA) FROM TALVO_FIS.CTE_VIAGEM_MOTORISTA V2\n"
      "         WHERE V2.ID_CTE_VIAGEM = VP.ID_CTE_VIAGEM)\n"
      "  LEFT JOIN TALVO_VEN.ENTIDADE ME ON ME.ID_ENTIDADE =\n"
      "       (SELECT MIN(E2.ID_ENTIDADE) FROM TALVO_VEN.ENTIDADE E2\n"
      "         WHERE REPLACE(REPLACE(E2.CPF_CNPJ, '.', ''), '-', '') =\n"
      "               REPLACE(REPLACE(NVL(M.CPF, VM.CPF), '.', ''), '-', ''))\n"
      "  LEFT JOIN TALVO_RH.FUNCIONARIO MF ON MF.ID_FUNCIONARIO =\n"
      "       (SELECT MIN(F2.ID_FUNCIONARIO) FROM TALVO_RH.FUNCIONARIO F2 WHERE F2.ID_ENTIDADE = ME.ID_ENTIDADE)\n"
      "  LEFT JOIN TALVO_FIS.CTE_CARGA CG ON CG.ID_CTE_CARGA =\n"
      "       (SELECT MIN(G2.ID_CTE_CARGA) FROM TALVO_FIS.CTE_CARGA G2 WHERE G2.ID_CTE = C.ID_CTE)\n";
  for (int n = 1; n <= 4; ++n) s += JuntaVeiculo(n);
  // The CLAUSULA_IN keys must stay the same as in kSqlDocumentos, or letters and invoice lists
  // would be read for different CT-e. The exclusion strips punctuation from the subcontractor's
  // number and compares it with E.CNPJ as stored. A CT-e without a subcontractor matches nothing
  // in NOT EXISTS and keeps its letter.
  s +=
      " WHERE CF.ID_CTE IN (SELECT K.NUMERO FROM TALVO.CLAUSULA_IN K WHERE K.CHAVE IN (5, 6))\n"
      // the company's own fleet gets no letter: a subcontractor that is a carrier with the CNPJ
      // of a company of the group
      "   AND NOT EXISTS (SELECT 1 FROM TALVO_VEN.ENTIDADE S2, TALVO_VEN.TRANSPORTADORA T, TALVO_FIS.EMPRESA E\n"
      "                    WHERE S2.ID_ENTIDADE = C.SUBCONTRATADO_ID_ENTIDADE AND T.ID_ENTIDADE = S2.ID_ENTIDADE\n"
      "                      AND REPLACE(REPLACE(REPLACE(S2.CPF_CNPJ, '.', ''), '/', ''), '-', '') = E.CNPJ)\n"
      " ORDER BY C.SERIE, C.NUMERO_DOCUMENTO, CF.SEQUENCIAL_CARTA_FRETE";
  return s;
}

// The constructor reads these columns by position: 0 the CT-e, 1 the invoice number, 2 the NF-e
// key. The order by document id fixes the order of the numbers in the printed list.
const char* const kSqlDocumentos =
    "SELECT D.ID_CTE, D.NUMERO, D.NFE_CHAVE_ACESSO FROM TALVO_FIS.CTE_DOCUMENTO D"
    " WHERE D.ID_CTE IN (SELECT K.NUMERO FROM TALVO.CLAUSULA_IN K WHERE K.CHAVE IN (5, 6))"
    " ORDER BY D.ID_CTE, D.ID_CTE_DOCUMENTO";

// --- the design -------------------------------------------------------------------------

constexpr double kLargura = 197.3;  // A4 less the margins of 6.35 mm
constexpr double kCaixa = 5.4;      // height of a caption box
const char* const kMoeda = "#,##0.00";

// Quotes a text as a JSON string: a"b becomes "a\"b". Quote, backslash and newline are escaped and
// other bytes pass unchanged, which keeps the UTF-8 accents of the captions whole.
std::string J(const std::string& t) {
  std::string r = "\"";
  for (char c : t) {
    if (c == '"' || c == '\\') r += '\\';
    if (c == '\n') {
      r += "\\n";
      continue;
    }
    r += c;
  }
  return r + "\"";
}

// A measure for the JSON with two decimals, that is, to a hundredth of a millimetre or of a font
// point.
std::string N(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.2f", v);
  return b;
}

// Collects the design as a comma-separated list of JSON objects in elementos. Coordinates are
// millimetres relative to the current copy: topo must be set before a copy's first element,
// because Pos adds it at the moment an element is written and later changes do not move what is
// already there.
struct Desenho {
  std::string elementos;
  double topo = 0;  // the copy's top within the page

  // The comma goes before each element but the first, so the list can be set between brackets as
  // it is.
  void Poe(const std::string& e) { elementos += (elementos.empty() ? "" : ",") + e; }
  // With topo = 77, a box at y = 62.5 is written as "y":139.50. The caller supplies the braces and
  // the comma that follows.
  std::string Pos(double x, double y, double l, double a) const {
    return "\"x\":" + N(x) + ",\"y\":" + N(topo + y) + ",\"largura\":" + N(l) + ",\"altura\":" + N(a);
  }
  // Starts with a comma because it always follows another property. Weight and colour are written
  // only when they differ from the default.
  static std::string FonteJ(double tam, bool negrito, const std::string& cor = "") {
    return ",\"fonte\":{\"familia\":\"Arial\",\"tamanho\":" + N(tam) + (negrito ? ",\"negrito\":true" : "") +
           (cor.empty() ? "" : ",\"cor\":" + J(cor)) + "}";
  }
  // Fixed text, the same on each letter; Campo below prints a column of the current row instead.
  void Texto(double x, double y, double l, double a, const std::string& t, double tam = 5, bool negrito = false,
             const char* alinha = "esquerda") {
    Poe("{\"tipo\":\"texto\"," + Pos(x, y, l, a) + ",\"texto\":" + J(t) + ",\"alinhamento\":\"" + alinha + "\"" +
        FonteJ(tam, negrito) + "}");
  }
  // The name in campo must be a column of the query or one of kExtras, since the table handed to
  // the report holds just those.
  void Campo(double x, double y, double l, double a, const std::string& campo, double tam = 6.5, bool negrito = false,
             const char* alinha = "esquerda", const std::string& formato = "", bool quebra = false) {
    Poe("{\"tipo\":\"campo\"," + Pos(x, y, l, a) + ",\"campo\":" + J(campo) + ",\"alinhamento\":\"" + alinha + "\"" +
        (formato.empty() ? "" : ",\"formato\":" + J(formato)) + (quebra ? ",\"quebraLinha\":true" : "") +
        FonteJ(tam, negrito) + "}");
  }
  void Retangulo(double x, double y, double l, double a) {
    Poe("{\"tipo\":\"retangulo\"," + Pos(x, y, l, a) + ",\"espessura\":0.4}");
  }
  void Linha(double x, double y, double l) { Poe("{\"tipo\":\"linha\"," + Pos(x, y, l, 0) + "}"); }
  void Imagem(double x, double y, double l, double a, const std::string& campo) {
    Poe("{\"tipo\":\"imagem\"," + Pos(x, y, l, a) + ",\"campo\":" + J(campo) + "}");
  }
  // A caption over its value in a box.
  void Caixa(double x, double y, double l, const std::string& rotulo, const std::string& campo,
             const std::string& formato = "", const char* alinha = "esquerda") {
    // Within the 5.4 mm of the box the caption takes 0.2 to 2.2 and the value 2.2 to 5.2, with 0.6
    // mm free at each side.
    Poe("{\"tipo\":\"retangulo\"," + Pos(x, y, l, kCaixa) + ",\"espessura\":0.3}");
    Texto(x + 0.6, y + 0.2, l - 1.2, 2, rotulo, 5);
    // An empty field name leaves a box with its caption alone, as "Descontar Quebras" and "Total"
    // have.
    if (!campo.empty()) Campo(x + 0.6, y + 2.2, l - 1.2, 3, campo, 6.5, false, alinha, formato);
  }
  // Like Caixa, but with a fixed "R$" at the left and the amount right-aligned beside it. The
  // amount starts 6 mm in and is l - 6.6 wide, so it ends 0.6 mm before the frame.
  void Moeda(double x, double y, double l, const std::string& rotulo, const std::string& campo) {
    Poe("{\"tipo\":\"retangulo\"," + Pos(x, y, l, kCaixa) + ",\"espessura\":0.3}");
    Texto(x + 0.6, y + 0.2, l - 1.2, 2, rotulo, 5);
    Texto(x + 0.6, y + 2.2, 6, 3, "R$", 6);
    if (!campo.empty()) Campo(x + 6, y + 2.2, l - 6.6, 3, campo, 6.5, false, "direita", kMoeda);
  }
  // The light grey "Sem Valor" across a copy. The text is 24 mm high, so altura / 2 - 12 centres
  // it: in a copy of 76 mm it runs from 26 to 50.
  void Marca(double altura) {
    Poe("{\"tipo\":\"texto\"," + Pos(0, altura / 2 - 12, kLargura, 24) +
        ",\"texto\":\"Sem Valor\",\"alinhamento\":\"centro\"" + FonteJ(60, true, "#D9D9D9") + "}");
  }

  // The issuer header, the title area, the number with its bar code.
  void Cabecalho(int copia) {
    // Issuer captions such as CAB_CNPJ_ROT are fields and not fixed text, so that the constructor
    // can blank captions and values together when the header is taken off.
    Imagem(1, 1, 24, 13, "LOGOTIPO");
    Campo(27, 0.8, 95, 4, "CAB_RAZAO", 8, true);
    Campo(27, 5, 10, 3, "CAB_CNPJ_ROT", 5);
    Campo(36, 5, 36, 3, "CAB_CNPJ", 6.5);
    Campo(73, 5, 15, 3, "CAB_IE_ROT", 5);
    Campo(88, 5, 34, 3, "CAB_IE", 6.5);
    Campo(27, 8.3, 11, 3, "CAB_END_ROT", 5);
    Campo(38, 8.3, 84, 3, "CAB_END", 6.5);
    Campo(27, 11.6, 11, 3, "CAB_CEP_ROT", 5);
    Campo(38, 11.6, 84, 3, "CAB_CEP", 6.5);
    // Copies 1 and 2 carry a single title line; copy 3 fits three smaller lines in the same area.
    if (copia < 3) {
      Campo(124, 1, 72, 4, copia == 1 ? "TITULO1" : "TITULO2", 8, true, "centro");
    } else {
      Campo(124, 0.4, 72, 2.6, "TITULO3", 5.5, false, "centro");
      Campo(124, 3, 72, 3.6, "CONTRATO", 8, true, "centro");
      Campo(124, 6.4, 72, 2.8, "RODOVIARIO", 6, false, "centro");
    }
    Texto(124, 10.6, 6, 3, "Nº", 6, true);
    Campo(129, 10.4, 27, 3.4, "NUMERO_CARTA_FRETE", 7, true);
    // CodigoBarrasCartaFrete shapes its image to these 39 by 6.4 mm; a change of this box belongs
    // there too.
    Imagem(157, 9.4, 39, 6.4, "CODIGO_BARRAS");
    Linha(0, 16.3, kLargura);
    // This row ends at 16.5 + 5.4 = 21.9, which is where each copy places its next block.
    Caixa(0, 16.5, 28, "Data de Emissão", "DATA_EMISSAO", "dd/mm/yyyy");
    Caixa(28, 16.5, 20, "Viagem", "ID_CTE_VIAGEM", "0");
    Caixa(48, 16.5, 100, "Chave CT-e", "CHAVE_ACESSO");
    Caixa(148, 16.5, kLargura - 148, "CT-e", "CTE_SERIE_NUMERO");
  }
  // The last box of a row takes what is left of kLargura, here 197.3 - 187 = 10.3, so the row
  // closes flush with the copy's frame. The other party rows do the same.
  void Pagador(double y) {
    Caixa(0, y, 62, "Cliente Pagador", "TOMADOR_RAZAO_SOCIAL");
    Caixa(62, y, 60, "Endereço", "TOMADOR_LOGRADOURO_COMPLETO");
    Caixa(122, y, 20, "CEP", "TOMADOR_CEP");
    Caixa(142, y, 45, "Cidade", "TOMADOR_CIDADE");
    Caixa(187, y, kLargura - 187, "UF", "TOMADOR_UF");
  }
  void Proprietario(double y) {
    Caixa(0, y, 52, "Proprietário", "SUBCONTRATADO_NOME");
    Caixa(52, y, 46, "Endereço", "SUBCONTRATADO_ENDERECO");
    Caixa(98, y, 22, "Fone", "SUBCONTRATADO_FONE");
    Caixa(120, y, 32, "Cidade", "SUBCONTRATADO_CIDADE_UF");
    Caixa(152, y, 25, "CNPJ / CPF", "SUBCONTRATADO_CPF_CNPJ");
    Caixa(177, y, kLargura - 177, "Insc. Est. / RG", "SUBCONTRATADO_RG_INSCRICAO");
  }
  void Motorista(double y) {
    Caixa(0, y, 45, "Motorista", "MOTORISTA_NOME");
    Caixa(45, y, 20, "CPF", "MOTORISTA_CPF");
    Caixa(65, y, 18, "RG", "MOTORISTA_RG");
    Caixa(83, y, 20, "Fone", "MOTORISTA_FONE");
    Caixa(103, y, 26, "Cidade", "MOTORISTA_CIDADE");
    Caixa(129, y, 8, "UF", "MOTORISTA_UF");
    Caixa(137, y, 20, "CNH", "MOTORISTA_CNH");
    Caixa(157, y, 20, "Vencimento CNH", "MOTORISTA_VALIDADE_CNH", "dd/mm/yyyy");
    Caixa(177, y, kLargura - 177, "PIS", "NUMERO_PIS");
  }
  // Four vehicles in two columns and two rows, 10.8 mm high in total. The divisions on n are
  // whole-number ones: n = 3 gives column 0 and row 1, so x = 0 and yy = y + 5.4.
  void Veiculos(double y) {
    const double l = kLargura / 2;
    for (int n = 1; n <= 4; ++n) {
      const std::string s = std::to_string(n);
      const double x = (n - 1) % 2 * l, yy = y + (n - 1) / 2 * kCaixa;
      Caixa(x, yy, 18, "Placa", "NUMERO_PLACA" + s);
      Caixa(x + 18, yy, 40, "Marca", "MARCA_VEICULO" + s);
      Caixa(x + 58, yy, l - 68, "Cidade", "CIDADE_PLACA" + s);
      Caixa(x + l - 10, yy, 10, "UF", "UF_PLACA" + s);
    }
  }
  // Takes 2.8 + 5.4 + 5.4 = 13.6 mm. From 48.9 it ends at 62.5, and in copy 2 from 43.5 at 57.1,
  // where the following rows begin; a taller block would run into them.
  void Mercadoria(double y) {
    Texto(0, y, kLargura, 2.8, "M E R C A D O R I A    T R A N S P O R T A D A ", 5.5, true, "centro");
    y += 2.8;
    Caixa(0, y, 55, "Natureza Carga", "PRODUTO_PREDOMINANTE");
    Caixa(55, y, 30, "Valor Mercadoria", "VALOR_TOTAL_CARGA", kMoeda, "direita");
    Caixa(85, y, 30, "Quant kg/ton/m³", "QUANTIDADE");
    Caixa(115, y, kLargura - 115, "Nota Fiscal", "NOTA_FISCAL");
    y += kCaixa;
    Caixa(0, y, kLargura / 2, "Local de Coleta", "EXPEDIDOR");
    Caixa(kLargura / 2, y, kLargura / 2, "Local de Entrega", "RECEBEDOR");
  }
  void Combinado(double y) {
    Moeda(0, y, 36, "Frete Combinando R$", "VALOR_COMBINADO");
    Caixa(36, y, 30, "Peso Chegada", "QUANTIDADE_ENTREGUE", "#,##0.000", "direita");
    Caixa(66, y, 26, "Tolerância %", "PERCENTUAL_TOLERANCIA", "#,##0.00", "direita");
    Caixa(92, y, 36, "Descontar Quebras", "");
    Caixa(128, y, 34, "Total", "");
    Caixa(162, y, kLargura - 162, "Diferença", "");
  }
  // The warnings arrive as one text with a newline between lines, hence the line wrapping that
  // other fields leave off.
  void Aviso(double x, double y, double l, const std::string& campo) {
    Campo(x, y, l, 2.6, campo, 6, true, "centro", "", true);
  }
};

}  // namespace

// The text is built at the first call and kept in a static, so the returned pointer stays valid
// for later calls.
const char* SqlCartaFrete() {
  static const std::string sql = MontaSql();
  return sql.c_str();
}

// The three copies are stacked with 1 mm between them: 0 to 76, 77 to 156 and 157 to 274.4, which
// the detail band of 274.6 just holds. The rows inside a copy are placed by hand, so making one
// higher means moving those below it, the copies that follow and the band height. The watermark is
// added before the rest of each copy and after topo is set.
std::string ModeloCartaFrete(bool semValor) {
  Desenho d;
  // copy 1: the freight advance
  d.topo = 0;
  if (semValor) d.Marca(76);
  d.Retangulo(0, 0, kLargura, 76);
  d.Cabecalho(1);
  d.Pagador(21.9);
  d.Proprietario(27.3);
  d.Motorista(32.7);
  d.Veiculos(38.1);
  d.Mercadoria(48.9);
  d.Moeda(0, 62.5, 44, "Adiantamento de Frete", "SUBCONTRATADO_ADIANTAMENTO");
  d.Moeda(44, 62.5, 30, "Outros", "OUTROS_DESCONTOS");
  d.Caixa(74, 62.5, 46, "Reimpresso por:", "FUNCINARIO");
  d.Aviso(121, 62.8, kLargura - 122, "MEMO1");

  // copy 2: the driver's
  d.topo = 77;
  if (semValor) d.Marca(79);
  d.Retangulo(0, 0, kLargura, 79);
  d.Cabecalho(2);
  d.Proprietario(21.9);
  d.Motorista(27.3);
  d.Veiculos(32.7);
  d.Mercadoria(43.5);
  d.Combinado(57.1);
  d.Moeda(0, 62.5, 40, "Adiantamento de Frete", "SUBCONTRATADO_ADIANTAMENTO");
  d.Moeda(40, 62.5, 36, "(-) Seguro", "VALOR_SEGURO");
  d.Caixa(76, 62.5, 36, "(-) Falta Mercadorias kg", "");
  d.Moeda(112, 62.5, 40, "(-) Pedagio", "VALOR_PEDAGIO");
  d.Moeda(152, 62.5, kLargura - 152, "Saldo a Receber", "SALDO_RECEBER");
  d.Moeda(0, 67.9, 32, "(-) Imp Renda na Fonte", "VALOR_IRRF");
  d.Moeda(32, 67.9, 28, "(-) INSS", "VALOR_INSS");
  d.Moeda(60, 67.9, 28, "(-) SEST/SENAT", "VALOR_SISTSENAT");
  d.Moeda(88, 67.9, 28, "(-) Outros", "OUTROS_DESCONTOS");
  d.Caixa(116, 67.9, 20, "Obs.", "");
  d.Aviso(137, 68.2, kLargura - 138, "MEMO2");

  // copy 3: the transport contract or freight letter
  d.topo = 157;
  if (semValor) d.Marca(117.4);
  d.Retangulo(0, 0, kLargura, 117.4);
  d.Cabecalho(3);
  d.Pagador(21.9);
  d.Proprietario(27.3);
  d.Motorista(32.7);
  d.Veiculos(38.1);
  d.Mercadoria(48.9);
  d.Texto(0, 62.6, kLargura, 2.8,
          "C O M P O S I Ç Ã O   D O   D O   F R E T E   -   M O T O R I S T A", 5.5, true, "centro");
  d.Combinado(65.4);
  d.Texto(0, 71, kLargura, 2.8,
          "C O M P O S I Ç Ã O   D O   D O   F R E T E   -   P E S O   C H E G A D A", 5.5, true, "centro");
  const double l = kLargura / 5;
  // rotulos and campos run in parallel: entry i of one belongs to entry i of the other. The empty
  // name under "Falta Mercadorias" leaves that amount blank.
  const char* rotulos[] = {"Valor do Frete",     "( - ) Seguro",        "( - ) Pedagio",
                           "( - ) INSS",         "( - ) SEST/SENAT",    "( - ) Adiantamento",
                           "( - ) Falta Mercadorias Kg", "( - ) IRRF", "( - ) Outros", "Saldo a Receber"};
  const char* campos[] = {"TOTAL_SUBCONTRATACAO",       "VALOR_SEGURO", "VALOR_PEDAGIO",    "VALOR_INSS",
                          "VALOR_SISTSENAT",            "SUBCONTRATADO_ADIANTAMENTO", "", "VALOR_IRRF",
                          "OUTROS_DESCONTOS",           "SALDO_RECEBER"};
  // Five boxes a row, each 39.46 mm wide. For i = 7 the column is 2 and the row 1, so IRRF stands
  // at x = 78.92 and y = 79.2. The second row ends at 84.6, where the next box starts.
  for (int i = 0; i < 10; ++i) d.Moeda(i % 5 * l, 73.8 + i / 5 * kCaixa, l, rotulos[i], campos[i]);
  d.Caixa(0, 84.6, 70, "Reimpresso por:", "FUNCINARIO");
  d.Retangulo(0, 90.2, 120, 9);
  d.Texto(0.6, 90.4, 118, 2.4, "ENDEREÇO PARA CORRESPONDÊNCIA", 5, true);
  d.Campo(0.6, 92.9, 118, 3, "EMITENTE_LOGRADOURO_COMPLETO", 6.5);
  d.Campo(0.6, 95.9, 118, 3, "EMITENTE_CEP_COMPLETO", 6.5);
  d.Caixa(120, 90.2, kLargura - 120, "Nome do Funcionário", "FUNCINARIO");
  d.Linha(122, 105.5, kLargura - 124);
  d.Texto(120, 105.8, kLargura - 120, 2.6, "Assinatura", 5.5, false, "centro");
  d.Aviso(1, 101, 118, "MEMO3");

  // The data name "cartas" must be the one the constructor gives to its table. Grouping by
  // SEQUENCIAL_CARTA_FRETE with a new page puts each letter on a sheet of its own.
  return std::string("{\"titulo\":\"ppCartaFrete\",\"dados\":\"cartas\",\"imprimeSeVazio\":false,") +
         "\"fonte\":{\"familia\":\"Arial\",\"tamanho\":6.5}," +
         "\"pagina\":{\"tamanho\":\"A4\",\"orientacao\":\"retrato\",\"margens\":{\"esquerda\":6.35,\"direita\":6.35,"
         "\"topo\":6.35,\"base\":6.35}}," +
         "\"bandas\":{\"detalhe\":{\"altura\":274.6,\"elementos\":[" + d.elementos + "]}}," +
         "\"grupos\":[{\"campo\":\"SEQUENCIAL_CARTA_FRETE\",\"novaPagina\":true}]}";
}

// Draws the letter's number as Code 128 and returns it as PNG bytes. The bars come from zint as
// vector rectangles and are painted here pixel by pixel, so that their edges stay sharp.
QByteArray CodigoBarrasCartaFrete(const std::string& numero) {
  fiscal::SimboloZint simbolo("Carta Frete", BARCODE_CODE128, QByteArray::fromStdString(numero),
                              "número inválido para o código de barras");
  // Four pixels a module, and a height in the proportion of the printed box: a symbol 101 modules
  // wide gives 404 by 66 pixels. Adding 0.5 before the cast rounds to the nearest pixel.
  const double modulos = simbolo.x1 - simbolo.x0;
  const int porModulo = 4;
  const int largura = static_cast<int>(modulos * porModulo + 0.5);
  const int altura = static_cast<int>(largura * 6.4 / 39.0 + 0.5);
  // One bit a pixel: the bars are black on white.
  QImage img(std::max(largura, 1), std::max(altura, 1), QImage::Format_Mono);
  // Index 0 is white and 1 black. The fill is needed because a new QImage starts with undefined
  // pixels.
  img.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
  img.fill(0);
  // Both edges of a bar are rounded from the symbol's left edge, so rounding errors do not add up
  // along the code: a bar 11 modules in and 2 wide covers pixels 44 to 51. The limit at the image
  // width keeps setPixel inside the image. A bar's own height is ignored; it fills the image from
  // top to bottom.
  for (zint_vector_rect* b = simbolo.retangulos(); b; b = b->next) {
    const int x0 = static_cast<int>((b->x - simbolo.x0) * porModulo + 0.5);
    const int x1 = std::min(img.width(), static_cast<int>((b->x + b->width - simbolo.x0) * porModulo + 0.5));
    for (int y = 0; y < img.height(); ++y)
      for (int x = x0; x < x1; ++x) img.setPixel(x, y, 1);
  }
  QByteArray png;
  QBuffer buf(&png);
  buf.open(QIODevice::WriteOnly);
  img.save(&buf, "PNG", 100);  // fast over small
  return png;
}

namespace {

// Gives each query column its report type by name; rfind(prefix, 0) == 0 tests for a prefix.
// EMITENTE_ID_ENTIDADE does not begin with ID_ and is therefore listed by itself. What matches
// nothing is text, so a new date or numeric column that the design formats has to be added here.
report::TipoCampo TipoDe(const std::string& nome) {
  using report::TipoCampo;
  if (nome == "DATA_EMISSAO" || nome == "MOTORISTA_VALIDADE_CNH") return TipoCampo::Data;
  if (nome.rfind("ID_", 0) == 0 || nome.rfind("SEQUENCIAL_", 0) == 0 || nome.rfind("CODIGO_VEICULO", 0) == 0 ||
      nome == "NUMERO_DOCUMENTO" || nome == "SUBCONTRATADO_ID_ENTIDADE" || nome == "EMITENTE_ID_ENTIDADE" ||
      nome == "RETIRAR_CABECALHO")
    return TipoCampo::Inteiro;
  if (nome.rfind("VALOR_", 0) == 0 || nome.rfind("TOTAL_", 0) == 0 || nome == "SALDO_RECEBER" ||
      nome == "OUTROS_DESCONTOS" || nome == "SUBCONTRATADO_ADIANTAMENTO" || nome == "QUANTIDADE_ENTREGUE" ||
      nome == "PERCENTUAL_TOLERANCIA" || nome == "CARGA_QUANTIDADE")
    return TipoCampo::Numero;
  return TipoCampo::Texto;
}

std::string Texto(const db::Value& v) {
  if (v.IsNull()) return {};
  return v.AsString();
}

// Digits without decimals, for document numbers. Null gives an empty text and not 0.
std::string Numero(const db::Value& v) {
  if (v.IsNull()) return {};
  return report::FormataNumero(v.AsFloat(), "0", {});
}

std::string Linhas(const std::vector<std::string>& l) {
  std::string r;
  for (const std::string& s : l) r += (r.empty() ? "" : "\n") + s;
  return r;
}

// Columns computed by the constructor and placed after those of the query. Their order is a
// contract with the push_back calls there: a name inserted here needs its value at the same
// position, or the values after it land under the wrong names.
const char* const kExtras[] = {"NUMERO_CARTA_FRETE", "CODIGO_BARRAS", "LOGOTIPO",   "CAB_RAZAO",   "CAB_CNPJ_ROT",
                               "CAB_CNPJ",           "CAB_IE_ROT",    "CAB_IE",     "CAB_END_ROT", "CAB_END",
                               "CAB_CEP_ROT",        "CAB_CEP",       "TITULO1",    "TITULO2",     "TITULO3",
                               "CONTRATO",           "RODOVIARIO",    "MEMO1",      "MEMO2",       "MEMO3",
                               "NOTA_FISCAL",        "QUANTIDADE",    "CTE_SERIE_NUMERO", "SUBCONTRATADO_CIDADE_UF",
                               "TOMADOR_LOGRADOURO_COMPLETO"};

}  // namespace

// Builds the design, reads the invoice lists, then copies the wanted rows of the query into a
// table in memory, each extended with the kExtras values. The report works from that table, so
// images and composed texts are ready before it runs.
RelatorioCartaFrete::RelatorioCartaFrete(db::Connection& c, const std::vector<TCartaFreteLinha>& cartas, bool semValor,
                                         const LogoDaTela& logoDaTela)
    : Relatorio(report::Modelo::DeJson(ModeloCartaFrete(semValor))) {
  // The query returns the letters of the listed CT-e, which may be more than the caller asked for;
  // this set of sequence numbers picks out the requested ones in the loop below.
  std::set<int64_t> pedidas;
  for (const TCartaFreteLinha& l : cartas) pedidas.insert(static_cast<int64_t>(l.sequencial));

  // The invoices the CT-e carry: their numbers, or the number within the NF-e key.
  std::map<int64_t, std::string> notas;
  {
    db::Statement st = c.Prepare(kSqlDocumentos);
    while (st.Step()) {
      std::string n = Texto(st.Column(1));
      if (n.empty()) {
        const std::string chave = Texto(st.Column(2));
        // In the 44-digit NF-e key the invoice number is the nine digits after the first 25, and
        // its leading zeros are kept. The length test avoids reading past a shorter key.
        if (chave.size() >= 34) n = chave.substr(25, 9);
      }
      // A document with neither number nor usable key is left out, so the list gets no empty entry
      // between commas.
      if (n.empty()) continue;
      std::string& lista = notas[st.Column(0).AsInteger()];
      lista += (lista.empty() ? "" : ",") + n;
    }
  }

  report::FonteConsulta consulta(c, SqlCartaFrete());
  std::vector<report::CampoFonte> campos;
  for (const report::CampoFonte& f : consulta.Campos()) campos.push_back({f.nome, TipoDe(f.nome)});
  for (const char* e : kExtras)
    campos.push_back({e, std::string(e) == "CODIGO_BARRAS" || std::string(e) == "LOGOTIPO" ? report::TipoCampo::Imagem
                                                                                            : report::TipoCampo::Texto});
  linhas_ = std::make_unique<report::TabelaMemoria>(campos);

  // Reads a column of the row the query currently stands on, so inside the loop its result changes
  // with each Proxima.
  auto col = [&](const char* nome) { return consulta.Valor(static_cast<size_t>(consulta.IndiceDe(nome))); };
  // The company logo, the screen's (loaded once for it) or read for the run, put into each copy.
  db::Value logo;
  // lido owns an image read here, while img merely points to it or to the screen's own. The image
  // is encoded to PNG once, before the loop, and the same bytes serve every letter. Without an
  // image logo stays null.
  std::unique_ptr<QImage> lido;
  const QImage* img = nullptr;
  if (logoDaTela) {
    img = logoDaTela();
  } else {
    lido = LogotipoEmpresa();
    img = lido.get();
  }
  if (img) {
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    img->save(&buf, "PNG");
    logo = db::Value(db::Blob(png.begin(), png.end()));
  }
  const size_t base = consulta.Campos().size();
  consulta.Reinicia();
  while (consulta.Proxima()) {
    if (!pedidas.count(col("SEQUENCIAL_CARTA_FRETE").AsInteger())) continue;
    std::vector<db::Value> linha;
    for (size_t i = 0; i < base; ++i) linha.push_back(consulta.Valor(i));
    const std::string ciot = Texto(col("REGISTRO_CIOT"));
    const TAvisosCartaFrete avisos = AvisosCartaFrete(ciot);
    // No parameter row, or a null in it, counts as keeping the header.
    const bool retira = !col("RETIRAR_CABECALHO").IsNull() && col("RETIRAR_CABECALHO").AsInteger() == 1;
    // a carrier whose parameters take the header off keeps it only on a letter with CIOT
    const bool cabecalho = !retira || !ciot.empty();
    // Blanks a header text but still yields a value, since each row must fill its column whether
    // or not the header is printed.
    auto se = [&](const std::string& t) { return db::Value(cabecalho ? t : std::string()); };
    // One text serves both the printed number and the bar code, so the two cannot differ.
    const std::string numero =
        NumeroCartaFrete(Texto(col("SERIE")), col("NUMERO_DOCUMENTO").IsNull() ? 0 : col("NUMERO_DOCUMENTO").AsFloat());
    const QByteArray barras = CodigoBarrasCartaFrete(numero);
    std::string quantidade;
    // Without a quantity the field stays empty, so that the unit does not appear alone.
    if (!col("CARGA_QUANTIDADE").IsNull())
      quantidade = report::FormataNumero(col("CARGA_QUANTIDADE").AsFloat(), "#,##0.####", {}) + " " +
                   Texto(col("CARGA_UNIDADE"));
    const std::string cidade = Texto(col("SUBCONTRATADO_CIDADE")), uf = Texto(col("SUBCONTRATADO_UF"));
    // From here on the order is that of kExtras, one push_back for each name.
    linha.push_back(numero);
    linha.push_back(db::Value(db::Blob(barras.begin(), barras.end())));
    linha.push_back(cabecalho ? logo : db::Value());
    linha.push_back(se(Texto(col("EMITENTE_RAZAO_SOCIAL"))));
    linha.push_back(se("CNPJ:"));
    linha.push_back(se(Texto(col("EMITENTE_CNPJ"))));
    linha.push_back(se("Inscr. Estadual:"));
    linha.push_back(se(Texto(col("EMITENTE_INSCRICAO_ESTADUAL"))));
    linha.push_back(se("Endereço:"));
    linha.push_back(se(Texto(col("EMITENTE_LOGRADOURO_COMPLETO"))));
    linha.push_back(se("CEP:"));
    linha.push_back(se(Texto(col("EMITENTE_CEP_COMPLETO"))));
    linha.push_back(se("ADIANTAMENTO DE FRETE"));
    linha.push_back(se("MOTORISTA"));
    linha.push_back(se("RODOVIARIO DE BENS"));
    // Follows retira alone and not cabecalho: with the parameter set, a letter with CIOT keeps its
    // header but leaves this line empty.
    linha.push_back(retira ? std::string() : avisos.contrato);
    linha.push_back(avisos.rodoviario);
    linha.push_back(Linhas(avisos.memo1));
    linha.push_back(Linhas(avisos.memo2));
    linha.push_back(Linhas(avisos.memo3));
    // For a CT-e without invoices the map creates an empty text, which prints as a blank box.
    linha.push_back(notas[col("ID_CTE").AsInteger()]);
    linha.push_back(quantidade);
    linha.push_back(Texto(col("SERIE")) + "/" + Numero(col("NUMERO_DOCUMENTO")));
    linha.push_back(cidade + (uf.empty() ? "" : " - " + uf));
    linha.push_back(Texto(col("TOMADOR_LOGRADOURO")) + " - " + Texto(col("TOMADOR_NUMERO")));
    linhas_->Adiciona(std::move(linha));
  }
  Relatorio.dados.Tabela("cartas", *linhas_);
}

// Prints directly or shows the preview. The report is a local object, so the preview must be
// finished with it when Execute returns.
void ImprimeCartasFrete(ui::Component* dono, const std::vector<TCartaFreteLinha>& cartas, bool semValor,
                        bool imprimir, const LogoDaTela& logo) {
  RelatorioCartaFrete rel(DataModule_Library->Database1.Session(), cartas, semValor, logo);
  if (imprimir) {
    rel.Relatorio.Imprime();
    return;
  }
  auto* preview = ui::Form::Create<TF_Preview>(dono);
  // Frees the preview on leaving the function, also through an exception. Being declared after
  // rel, it is destroyed first, so the window goes before the report it shows.
  struct Libera {
    ui::Form* p;
    ~Libera() { ui::Free(p); }
  } libera{preview};
  preview->Execute(rel.Relatorio);
}

// Asks whether to reprint, with a box for draft mode. The buttons just set the modal result; the
// answer and the box are read by ConfirmaReimpressao.
TDlgReimpressaoCartaFrete::TDlgReimpressaoCartaFrete(ui::Component* owner, const std::string& texto)
    : ui::Form(owner, "DlgReimpressaoCartaFrete") {
  SetCaption("Reimpressão de Carta frete");
  SetPosition(ui::Position::ScreenCenter);
  SetClientSize(330, 150);
  lblTexto = new ui::Label(this, "lblTexto", this, texto, QRect(56, 14, 266, 48));
  lblTexto->SetWordWrap(true);
  btnSim = new ui::Button(this, "btnSim", this);
  btnSim->SetCaption("&Sim");
  btnSim->SetBounds(86, 68, 75, 25);
  btnNao = new ui::Button(this, "btnNao", this);
  btnNao->SetCaption("&Não");
  btnNao->SetBounds(169, 68, 75, 25);
  chkRascunho = new ui::CheckBox(this, "chkRascunho", this);
  chkRascunho->SetCaption("Modo Rascunho.");
  chkRascunho->SetBounds(8, 100, 300, 17);
  chkRascunho->SetChecked(true);
  btnSim->OnClick = [this](ui::Component*) { SetModalResult(ui::mrYes); };
  btnNao->OnClick = [this](ui::Component*) { SetModalResult(ui::mrNo); };
}

// rascunho goes in as the box's starting state, replacing the tick set in the dialog's
// constructor, and comes back as the user left it, even after a "Não". Closing the dialog in
// another way than by "Sim" counts as no.
bool ConfirmaReimpressao(ui::Component* dono, const std::string& texto, bool& rascunho) {
  auto* dlg = ui::Form::Create<TDlgReimpressaoCartaFrete>(dono, texto);
  struct Libera {
    ui::Form* p;
    ~Libera() { ui::Free(p); }
  } libera{dlg};
  dlg->chkRascunho->SetChecked(rascunho);
  const bool sim = dlg->ShowModal() == ui::mrYes;
  // Has to be read before the function ends, because libera then frees the dialog together with
  // its check box.
  rascunho = dlg->chkRascunho->Checked();
  return sim;
}

// Ties TCartaFrete's questions and output to real windows. The functions keep dono as a bare
// pointer, so that component must outlive the returned interface; logo is copied into the print
// function.
TCartaFrete::Interface InterfaceCartaFrete(ui::Component* dono, LogoDaTela logo) {
  TCartaFrete::Interface ui;
  ui.aviso = [](const std::string& t) { ui::MessageDlg(t, ui::mtWarning, ui::mbOK); };
  ui.confirmaReimpressao = [dono](const std::string& t, bool& rascunho) {
    return ConfirmaReimpressao(dono, t, rascunho);
  };
  ui.imprime = [dono, logo](const std::vector<TCartaFreteLinha>& cartas, bool semValor, bool imprimir) {
    ImprimeCartasFrete(dono, cartas, semValor, imprimir, logo);
  };
  return ui;
}

// Turns the frame's CT-e into the list TCartaFrete works on. The buttons are disabled first and
// the guard enables them again however the function ends, so a second print cannot be started from
// them meanwhile.
void imprimeCartaFrete(TF_eDoc_Frame& tela, TCartaFrete& carta, bool imprimir) {
  tela.HabilitaBotoes(false, false);
  struct Liga {
    TF_eDoc_Frame& f;
    ~Liga() { f.HabilitaBotoes(true, false); }
  } liga{tela};
  db::Query& q = *tela.selecionarCTe();
  std::vector<TCTeCartaFrete> selecao;
  // Walks the query from the first row and leaves it at the end. A null FORMA_EMISSAO is passed on
  // as 1, and a null number or status as an empty text.
  for (q.First(); !q.Eof(); q.Next())
    selecao.push_back({q.FieldByName("ID_CTE").AsFloat(), Numero(q.FieldByName("NUMERO_DOCUMENTO").Value()),
                       Texto(q.FieldByName("SITUACAO").Value()),
                       q.FieldByName("FORMA_EMISSAO").IsNull() ? 1 : static_cast<int>(q.FieldByName("FORMA_EMISSAO").AsInteger())});
  carta.imprimeCartaFrete(selecao, imprimir);
}

}  // namespace cartafrete
