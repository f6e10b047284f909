#include "finance/U_Titulo_Pagar_DataPagamento.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "foundation/BaseFormParts.h"
#include "foundation/NumeroDigitado.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Texto.h"
#include "platform/db/DelphiDate.h"
#include "platform/db/FormatFloat.h"
#include "platform/db/OracleFunctions.h"
#include "platform/ui/Messages.h"

TF_Titulo_Pagar_DataPagamento* F_Titulo_Pagar_DataPagamento = nullptr;

namespace {

// The titles the list marked.
#define TP_RECIBO_MARCADOS "T.SEQUENCIAL_TITULO_PAGAR IN (SELECT C.NUMERO FROM TALVO.CLAUSULA_IN C WHERE C.CHAVE = 0)"
// ... of one payee (a client's titles are paid to the client).
#define TP_RECIBO_FAVORECIDO(param) TP_RECIBO_MARCADOS " AND NVL(T.CODIGO_CLIENTE, T.CODIGO_FORNECEDOR) = " param

const char* kEmpresa =
    "SELECT /*PRG #4043*/ E.RAZAO_SOCIAL, E.UF, E.ENDERECO || ' ' || E.NUMERO FILIAL, E.CIDADE || '-' || E.CEP ENDERECO,"
    " E.CIDADE, E.CIDADE || ' - ' || E.UF CIDADE_UF, E.TELEFONE FAX, E.CGC, TALVO.FORMATA_CNPJ(E.CGC) CGC_FORMATADO,"
    " E.INSCRICAO_ESTADUAL, TALVO.FORMATA_RG_INSCRICAO(E.INSCRICAO_ESTADUAL, 'J', E.UF) INSCRICAO_ESTADUAL_FORMATADO"
    " FROM TALVO_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA = :codigo_empresa";

// One row per payee, company and settled flag of the marked titles of the
// permitted companies (layouts C and D: those paid on the day).
const char* kRecibo =
    "SELECT /*PRG #4043*/ G.CODIGO_FORNECEDOR, G.CODIGO_EMPRESA, G.BAIXA_LIQUIDADA,"
    " SUM(G.VALOR) OVER (PARTITION BY G.CODIGO_FORNECEDOR) VALOR_TITULO,"
    " NVL(C.RAZAO_SOCIAL, F.RAZAO_SOCIAL) RAZAO_SOCIAL_FORNECEDOR,"
    " CASE WHEN G.CLIENTE = 1 THEN C.ENDERECO || ' ' || C.NUMERO ELSE F.ENDERECO || ' ' || F.NUMERO END"
    "   ENDERECO_FORNECEDOR,"
    " NVL(C.CIDADE, F.CIDADE) CIDADE_FORNECEDOR, NVL(C.UF, F.UF) UF, NVL(C.FONE, F.FONE) FONE,"
    " CASE WHEN NVL(C.TIPO_PESSOA, F.TIPO_PESSOA) = 'J' THEN TALVO.FORMATA_CNPJ(NVL(C.CGC, F.CGC))"
    "      ELSE TALVO.FORMATA_CPF(NVL(C.CGC, F.CGC)) END CGC,"
    " TALVO_FIN.PKG_TITULO_PAGAR.CONCATENA_NUMERO_TITULO(G.CODIGO_FORNECEDOR, :data) NUMERO_TITULO,"
    " TRIM(TALVO_FIN.PKG_TITULO_PAGAR.CONCATENA_DATA_EMISSAO(G.CODIGO_FORNECEDOR, :data)) EMISSAO,"
    " TALVO_FIN.PKG_TITULO_PAGAR.CONCATENA_DATA_VENCIMENTO(G.CODIGO_FORNECEDOR, :data) VENCIMENTO,"
    " TRIM(TALVO_FIN.PKG_TITULO_PAGAR.CONCATENA_OBS_TITULO_RECIBO(G.CODIGO_FORNECEDOR, :data)) OBSERVACAO"
    " FROM (SELECT NVL(T.CODIGO_CLIENTE, T.CODIGO_FORNECEDOR) CODIGO_FORNECEDOR,"
    "              MAX(CASE WHEN T.CODIGO_CLIENTE IS NOT NULL THEN 1 ELSE 0 END) CLIENTE, T.CODIGO_EMPRESA,"
    "              CASE WHEN T.DATA_BAIXA IS NULL THEN 0 ELSE 1 END BAIXA_LIQUIDADA, SUM(NVL(T.VALOR, 0)) VALOR"
    "         FROM TALVO_FIN.TITULO_PAGAR T"
    "        WHERE " TP_RECIBO_MARCADOS
    "          AND T.CODIGO_EMPRESA IN (SELECT P.CODIGO_EMPRESA FROM TALVO.EMPRESAS_PERMITIDAS P)"
    "          AND (:somente_data = 0 OR EXISTS (SELECT 1 FROM TALVO_FIN.PAGAMENTO_TITULO P"
    "               WHERE P.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR AND TRUNC(P.DATA) = :data))"
    "        GROUP BY NVL(T.CODIGO_CLIENTE, T.CODIGO_FORNECEDOR), T.CODIGO_EMPRESA,"
    "                 CASE WHEN T.DATA_BAIXA IS NULL THEN 0 ELSE 1 END) G"
    " LEFT JOIN TALVO_FIN.CLIENTE C ON G.CLIENTE = 1 AND C.CODIGO_CLIENTE = G.CODIGO_FORNECEDOR"
    " LEFT JOIN TALVO_MAT.FORNECEDOR F ON G.CLIENTE = 0 AND F.CODIGO_FORNECEDOR = G.CODIGO_FORNECEDOR"
    " ORDER BY G.CODIGO_FORNECEDOR, G.CODIGO_EMPRESA, G.BAIXA_LIQUIDADA DESC";

// The payee's payment lines: bank payments, invoice settlements, each reversal
// twice (a reversed payment leaves the bank payments: once paid, on the movement
// it reversed, and once negative, on the movement it generated, so the two add
// up to nothing) and the rebates of occurrences that update the title.
#define TP_LINHAS_PAGAMENTO                                                                                      \
  " SELECT P.DATA, TB.DESCRICAO, '(' || NVL(MB.CODIGO_ESPECIE_MOVIMENTO, '0') || ') ' || NVL(MB.DOCUMENTO, '0')"   \
  "   DOCUMENTO, P.VALOR_LIQUIDO VALOR, 1 ORIGEM"                                                                  \
  "   FROM TALVO_FIN.PAGAMENTO_TITULO P"                                                                            \
  "   JOIN TALVO_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL_TITULO_PAGAR"                      \
  "   LEFT JOIN TALVO_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = P.CODIGO_TIPO_BAIXA"                             \
  "   LEFT JOIN TALVO_FIN.MOVIMENTO_BANCARIO MB ON MB.SEQUENCIAL_MOVIMENTO_BANCARIO = P.SEQUENCIAL_MOVIMENTO_BANCARIO" \
  "  WHERE " TP_RECIBO_FAVORECIDO(":codigo_fornecedor")                                                           \
  " UNION ALL"                                                                                                     \
  " SELECT PF.DATA, TB.DESCRICAO, '(' || ET.CODIGO_ESPECIE || ') ' || T.NUMERO_TITULO, PF.VALOR_LIQUIDO, 2"         \
  "   FROM TALVO_FIN.PAGAMENTO_FATURA PF"                                                                           \
  "   JOIN TALVO_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = PF.SEQUENCIAL_TITULO_PAGAR"                     \
  "   LEFT JOIN TALVO_FIN.ESPECIE_TITULO ET ON ET.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO"          \
  "   LEFT JOIN TALVO_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = PF.CODIGO_TIPO_BAIXA"                            \
  "  WHERE " TP_RECIBO_FAVORECIDO(":codigo_fornecedor")                                                           \
  " UNION ALL"                                                                                                     \
  " SELECT NVL(MR.DATA, E.DATA), TB.DESCRICAO,"                                                                  \
  "        '(' || NVL(MR.CODIGO_ESPECIE_MOVIMENTO, '0') || ') ' || NVL(MR.DOCUMENTO, '0'), EP.VALOR_LIQUIDO, 3"     \
  "   FROM TALVO_FIN.ESTORNO_PAGAMENTO_TITULO EP"                                                                   \
  "   JOIN TALVO_FIN.ESTORNO_PAGAMENTO E ON E.ID_ESTORNO_PAGAMENTO = EP.ID_ESTORNO_PAGAMENTO"                      \
  "   JOIN TALVO_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = EP.SEQUENCIAL_TITULO_PAGAR"                     \
  "   LEFT JOIN TALVO_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = EP.CODIGO_TIPO_BAIXA"                            \
  "   LEFT JOIN TALVO_FIN.MOVIMENTO_BANCARIO MR ON MR.SEQUENCIAL_MOVIMENTO_BANCARIO = E.ID_MOVIMENTO_ESTORNADO"    \
  "  WHERE " TP_RECIBO_FAVORECIDO(":codigo_fornecedor")                                                           \
  " UNION ALL"                                                                                                     \
  " SELECT E.DATA, TB.DESCRICAO, '(' || NVL(MB.CODIGO_ESPECIE_MOVIMENTO, '0') || ') ' || NVL(MB.DOCUMENTO, '0'),"  \
  "        0 - EP.VALOR_LIQUIDO, 3"                                                                                \
  "   FROM TALVO_FIN.ESTORNO_PAGAMENTO_TITULO EP"                                                                   \
  "   JOIN TALVO_FIN.ESTORNO_PAGAMENTO E ON E.ID_ESTORNO_PAGAMENTO = EP.ID_ESTORNO_PAGAMENTO"                      \
  "   JOIN TALVO_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = EP.SEQUENCIAL_TITULO_PAGAR"                     \
  "   LEFT JOIN TALVO_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = EP.CODIGO_TIPO_BAIXA"                            \
  "   LEFT JOIN TALVO_FIN.MOVIMENTO_BANCARIO MB ON MB.SEQUENCIAL_MOVIMENTO_BANCARIO = E.ID_MOVIMENTO_GERADO"       \
  "  WHERE " TP_RECIBO_FAVORECIDO(":codigo_fornecedor")                                                           \
  " UNION ALL"                                                                                                     \
  " SELECT H.DATA, O.DESCRICAO, '(OCOR.)', TO_NUMBER(REPLACE(H.COMPLEMENTO, ',', '.')), 4"                       \
  "   FROM TALVO_FIN.HISTORICO_OCORRENCIA H"                                                                        \
  "   JOIN TALVO_FIN.OCORRENCIA_PAGAR O ON O.ID_OCORRENCIA_PAGAR = H.ID_OCORRENCIA_PAGAR"                          \
  "   JOIN TALVO_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = H.SEQUENCIAL_TITULO_PAGAR"                      \
  "  WHERE " TP_RECIBO_FAVORECIDO(":codigo_fornecedor")                                                           \
  "    AND O.COMPLEMENTO = 1 AND O.TIPO_COMPLEMENTO = 'N' AND O.ATUALIZA_TITULO = 1 AND O.CAMPO_MODIFICACAO = 'A'"

const char* kFormaPagamento =
    "SELECT /*PRG #4043*/ L.DATA, L.DESCRICAO, L.DOCUMENTO, L.VALOR FROM (" TP_LINHAS_PAGAMENTO
    ") L ORDER BY L.DATA, L.ORIGEM";
const char* kPagamento =
    "SELECT /*PRG #4043*/ NVL(SUM(L.VALOR), 0) VALOR_PAGO FROM (" TP_LINHAS_PAGAMENTO ") L";

// The payee's payments of the day, of the paying types "B", "C" and "D".
#define TP_TIPO_PAGAR(alias) " JOIN TALVO_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = " alias ".CODIGO_TIPO_BAIXA" \
  " AND TB.PAGAR = 1 AND TB.TIPO IN ('B', 'C', 'D')"
#define TP_QTD_BAIXAS                                                                                             \
  " (SELECT COUNT(*) FROM TALVO_FIN.PAGAMENTO_TITULO X" TP_TIPO_PAGAR("X")                                        \
  "   WHERE X.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)"                                               \
  " + (SELECT COUNT(*) FROM TALVO_FIN.PAGAMENTO_FATURA X" TP_TIPO_PAGAR("X")                                      \
  "   WHERE X.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)"
const char* kHistoricoPagamento =
    "SELECT /*PRG #4044*/ H.*, SUM(H.VALOR_LIQUIDO) OVER () TOTAL_VALOR_LIQUIDO FROM ("
    " SELECT P.DATA DATA_PAGAMENTO, T.DATA_BAIXA, T.SEQUENCIAL_TITULO_PAGAR,"
    " 'Título No. ' || T.NUMERO_TITULO || ': ' NUMERO_TITULO, P.OBSERVACAO, P.VALOR_LIQUIDO, TB.CODIGO_TIPO_BAIXA,"
    " TB.DESCRICAO TIPO_DESCRICAO, NVL(BC.CODIGO_BANCO, 0) BANCO, BC.NOME NOME_BANCO, NVL(MB.DOCUMENTO, '0') DOCUMENTO,"
    " I.CIFRA, (SELECT COUNT(*) FROM TALVO_FIN.PAGAMENTO_TITULO X" TP_TIPO_PAGAR("X")
    "   WHERE X.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR AND TRUNC(X.DATA) = TRUNC(P.DATA)) NO_DIA,"
    TP_QTD_BAIXAS " QTD_BAIXAS, 1 ORIGEM, P.ID_PAGAMENTO_TITULO ORDEM"
    " FROM TALVO_FIN.PAGAMENTO_TITULO P"
    " JOIN TALVO_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL_TITULO_PAGAR" TP_TIPO_PAGAR("P")
    " LEFT JOIN TALVO_FIN.MOVIMENTO_BANCARIO MB ON MB.SEQUENCIAL_MOVIMENTO_BANCARIO = P.SEQUENCIAL_MOVIMENTO_BANCARIO"
    " LEFT JOIN TALVO_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = MB.SEQUENCIAL_CONTA_CORRENTE"
    " LEFT JOIN TALVO_FIN.BANCO BC ON BC.CODIGO_BANCO = CC.CODIGO_BANCO"
    " LEFT JOIN TALVO_FIN.INDICE I ON I.CODIGO_INDICE = NVL(P.CODIGO_INDICE, T.CODIGO_INDICE)"
    " WHERE " TP_RECIBO_FAVORECIDO(":CODIGO_FORNECEDOR") " AND TRUNC(P.DATA) = :Data"
    " UNION ALL"
    " SELECT PF.DATA, T.DATA_BAIXA, T.SEQUENCIAL_TITULO_PAGAR, 'Título No. ' || T.NUMERO_TITULO || ': ', PF.OBSERVACAO,"
    " PF.VALOR_LIQUIDO, TB.CODIGO_TIPO_BAIXA, TB.DESCRICAO, 0, '', T.NUMERO_TITULO,"
    " (SELECT I.CIFRA FROM TALVO_FIN.INDICE I WHERE TO_CHAR(I.CODIGO_INDICE) ="
    "   CASE WHEN TO_CHAR(T.CODIGO_INDICE) = CF.MOEDA_ESTRANGEIRA1 THEN CF.MOEDA_ESTRANGEIRA1 ELSE CF.MOEDA_NACIONAL END),"
    " 0, " TP_QTD_BAIXAS ", 2, PF.ID_PAGAMENTO_FATURA"
    " FROM TALVO_FIN.PAGAMENTO_FATURA PF"
    " JOIN TALVO_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = PF.SEQUENCIAL_TITULO_PAGAR" TP_TIPO_PAGAR("PF")
    " LEFT JOIN (SELECT MAX(MOEDA_NACIONAL) MOEDA_NACIONAL, MAX(MOEDA_ESTRANGEIRA1) MOEDA_ESTRANGEIRA1"
    "              FROM TALVO.CONFIG_TALVO) CF ON 1 = 1"
    " WHERE " TP_RECIBO_FAVORECIDO(":CODIGO_FORNECEDOR") " AND TRUNC(PF.DATA) = :Data"
    ") H ORDER BY H.SEQUENCIAL_TITULO_PAGAR, H.ORIGEM, H.ORDEM";

// One receipt per marked title of the permitted companies: value,
// surcharges, discounts and the net as the title view reckons them.
const char* kReciboLayoutA =
    "SELECT /*PRG #4043*/ V.SEQUENCIAL_TITULO_PAGAR, V.VALOR, V.NUMERO_TITULO, V.DATA_VENCIMENTO, V.VALOR_LIQUIDO,"
    " V.ACRESCIMOS, V.DESCONTOS, NVL(C.RAZAO_SOCIAL, F.RAZAO_SOCIAL) RAZAO_SOCIAL,"
    " CASE WHEN C.CODIGO_CLIENTE IS NOT NULL THEN C.ENDERECO || ' ' || C.NUMERO ELSE F.ENDERECO || ' ' || F.NUMERO END"
    "   ENDERECO,"
    " NVL(C.CIDADE, F.CIDADE) CIDADE, NVL(C.UF, F.UF) UF, NVL(C.FONE, F.FONE) FONE,"
    " CASE WHEN NVL(C.TIPO_PESSOA, F.TIPO_PESSOA) = 'J' THEN TALVO.FORMATA_CNPJ(NVL(C.CGC, F.CGC))"
    "      ELSE TALVO.FORMATA_CPF(NVL(C.CGC, F.CGC)) END CGC,"
    " F.CODIGO_BANCO, CASE WHEN F.CODIGO_AGENCIA IS NOT NULL THEN F.CODIGO_AGENCIA || '-' || F.DIGITO_AGENCIA END"
    "   CODIGO_AGENCIA,"
    " CASE WHEN F.CONTA_CORRENTE IS NOT NULL THEN F.CONTA_CORRENTE || '-' || F.DIGITO_CONTA_CORRENTE END"
    "   CONTA_CORRENTE_FORNECEDOR,"
    " E.RAZAO_SOCIAL EMPRESA, E.CIDADE CIDADE_EMPRESA"
    " FROM TALVO_FIN.V_TITULO_PAGAR V"
    " JOIN TALVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = V.CODIGO_EMPRESA"
    " LEFT JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = V.CODIGO_CLIENTE"
    " LEFT JOIN TALVO_MAT.FORNECEDOR F ON V.CODIGO_CLIENTE IS NULL AND F.CODIGO_FORNECEDOR = V.CODIGO_FORNECEDOR"
    " WHERE V.SEQUENCIAL_TITULO_PAGAR IN (SELECT C.NUMERO FROM TALVO.CLAUSULA_IN C WHERE C.CHAVE = 0)"
    "   AND V.CODIGO_EMPRESA IN (SELECT P.CODIGO_EMPRESA FROM TALVO.EMPRESAS_PERMITIDAS P)"
    " ORDER BY V.SEQUENCIAL_TITULO_PAGAR";

const char* kQuitacao =
    "Por ser verdade, firmo o presente recibo, dando ampla, geral e irrevogável quitação, nada mais tendo a receber. ";
const char* kSemQuitacao = "Por ser verdade, firmo o presente recibo. ";

// Amounts print rounded to the cent in decimal, the figure and its words alike.
double Centavos(double v) { return db::DecimalRound(v, 2); }
std::string Valor(double v) { return db::FormatFloat("#,0.00;-#,0.00", Centavos(v)); }
std::string Texto(const db::Field& f) { return f.IsNull() ? std::string() : f.AsString(); }
double Numero(const db::Field& f) { return f.IsNull() ? 0 : f.AsFloat(); }
std::string Preenche(std::string s, int n) {
  int tamanho = QString::fromStdString(s).size();
  while (tamanho++ < n) s += ' ';
  return s;
}

// --- designs -----------------------------------------------------------------------------------

using report::Alinhamento;
using report::Elemento;
using report::TipoElemento;

Elemento T(double x, double y, double w, const std::string& t, double tamanho = 9, bool negrito = false,
           Alinhamento a = Alinhamento::Esquerda) {
  Elemento e;
  e.tipo = TipoElemento::Texto;
  e.x = x;
  e.y = y;
  e.largura = w;
  e.altura = tamanho * 0.5;
  e.texto = t;
  e.alinhamento = a;
  report::Fonte f;
  f.tamanho = tamanho;
  f.negrito = negrito;
  e.fonte = f;
  return e;
}
Elemento C(double x, double y, double w, const std::string& campo, double tamanho = 9, bool negrito = false,
           Alinhamento a = Alinhamento::Esquerda, bool memo = false) {
  Elemento e = T(x, y, w, "", tamanho, negrito, a);
  e.tipo = TipoElemento::Campo;
  e.campo = campo;
  e.quebraLinha = memo;
  return e;
}
Elemento Logo(double x, double y) {
  Elemento e;
  e.tipo = TipoElemento::Imagem;
  e.imagem = "logotipo";
  e.x = x;
  e.y = y;
  e.largura = 34;
  e.altura = 16;
  return e;
}
Elemento Caixa(double y, double altura) {
  Elemento e;
  e.tipo = TipoElemento::Retangulo;
  e.y = y;
  e.largura = 190;
  e.altura = altura;
  return e;
}

report::Modelo Base(const std::string& titulo) {
  report::Modelo m;
  m.titulo = titulo;
  m.dados = "recibos";
  m.imprimeSeVazio = false;
  m.pagina.margemEsquerda = m.pagina.margemDireita = 10;
  m.pagina.margemTopo = m.pagina.margemBase = 8;
  return m;
}

// The top of a receipt: logo, "Recibo", the amount, the company block beside
// the logo; 28 mm.
void Cabecalho(std::vector<Elemento>& e, double y, bool layoutF) {
  e.push_back(Caixa(y, 28));
  e.push_back(Logo(3, y + 2));
  e.push_back(T(130, y + 1.5, 57, "  Recibo", 16, true, Alinhamento::Direita));
  e.push_back(T(130, y + 12, 24, "Valor Recebido", 8));
  e.push_back(T(154, y + 12, 6, "R$", 8));
  e.push_back(C(160, y + 11.5, 27, "VALOR_FIGURA", 10, true, Alinhamento::Direita));
  e.push_back(T(130, y + 18, 15, "Fone/Fax", 8));
  e.push_back(C(145, y + 18, 42, "FAX", 8));
  e.push_back(T(40, y + 2, 15, "Empresa", 8));
  e.push_back(C(55, y + 2, 74, "RAZAO_SOCIAL", 8, true));
  e.push_back(T(40, y + 6.5, 15, layoutF ? "Endereço" : "Filial", 8));
  e.push_back(C(55, y + 6.5, 74, "FILIAL", 8));
  e.push_back(C(55, y + 11, 74, "ENDERECO", 8));
  e.push_back(T(40, y + 15.5, layoutF ? 27 : 15, layoutF ? "Inscrição Estadual" : "Inscr. Est.", 8));
  e.push_back(C(layoutF ? 67 : 55, y + 15.5, 40, layoutF ? "INSCRICAO_ESTADUAL_FORMATADO" : "INSCRICAO_ESTADUAL", 8));
  e.push_back(T(40, y + 20, 15, "CNPJ", 8));
  e.push_back(C(55, y + 20, 74, layoutF ? "CGC_FORMATADO" : "CGC_EMPRESA", 8));
}

// The declaration up to the titles' lines; returns where it ends.
double Declaracao(std::vector<Elemento>& e, double y, bool layoutF) {
  e.push_back(T(3, y, 120,
                layoutF ? "DECLARO, para os devidos fins de direito, ter recebido da empresa "
                        : "DECLARO, para os devidos fins de direito, ter recebido da firma"));
  e.push_back(C(3, y + 4.5, 184, "RAZAO_SOCIAL_FIRMA", 9, true));
  e.push_back(T(3, y + 9, 47, "a importância líquida de R$"));
  e.push_back(C(50, y + 9, 35, "VALOR_FIGURA", 9, true));
  e.push_back(C(3, y + 13.5, 184, "EXTENSO", 9, false, Alinhamento::Esquerda, true));
  e.push_back(C(3, y + 18.5, 184, "FRASE"));
  e.push_back(T(3, y + 23, 30, "Título(s):"));
  e.push_back(C(33, y + 23, 154, "NUMERO_TITULO"));
  e.push_back(T(3, y + 27.5, 30, layoutF ? "Data de Emissão:" : "Emissão(ões):"));
  e.push_back(C(33, y + 27.5, 154, "EMISSAO"));
  return y + 32.5;
}

// The closing, the place and date, the signature and the payee block; 28 mm.
void Fecho(std::vector<Elemento>& e, double y, bool layoutF) {
  e.push_back(C(3, y, 184, "FECHAMENTO", 9, false, Alinhamento::Esquerda, true));
  e.push_back(C(3, y + 5, 60, layoutF ? "CIDADE_UF" : "CIDADE_FIRMA", 9, false, Alinhamento::Direita));
  e.push_back(T(63, y + 5, 3, ","));
  e.push_back(C(66, y + 5, 80, "ATUAL_EMISSAO"));
  Elemento linha;
  linha.tipo = TipoElemento::Linha;
  linha.x = 110;
  linha.y = y + 14;
  linha.largura = 77;
  e.push_back(linha);
  e.push_back(T(110, y + 14.5, 77, "Assinatura", 8, false, Alinhamento::Centro));
  e.push_back(T(3, y + 11, 15, "Nome", 8));
  e.push_back(C(20, y + 11, 88, "RAZAO_SOCIAL_FORNECEDOR", 8));
  e.push_back(T(3, y + 15, 15, "Endereço", 8));
  e.push_back(C(20, y + 15, 88, "ENDERECO_FORNECEDOR", 8));
  e.push_back(T(3, y + 19, 15, "Cidade", 8));
  e.push_back(C(20, y + 19, 88, "CIDADE_FORNECEDOR", 8));
  e.push_back(T(110, y + 19, 18, "CPF/CNPJ:", 8));
  e.push_back(C(128, y + 19, 59, "CGC", 8));
  e.push_back(C(150, y + 23.5, 37, "VIA", 8, true, Alinhamento::Direita));
}

// B, C and E: a page per receipt row with both copies.
report::Modelo ModeloB(char layout) {
  report::Modelo m = Base("Recibo");
  m.detalhe.altura = 279;
  for (int via = 0; via < 2; ++via) {
    std::vector<Elemento>& e = m.detalhe.elementos;
    const double y = via * 140;
    const size_t inicio = e.size();
    Cabecalho(e, y, false);
    double fim = Declaracao(e, y + 31, false);
    if (layout == 'E') {
      e.push_back(T(3, fim, 30, "Vencimento(s):"));
      e.push_back(C(33, fim, 154, "VENCIMENTO"));
      fim += 5;
    }
    if (layout == 'C') {
      e.push_back(T(3, fim, 60, "Através das formas de pagamento:"));
      e.push_back(C(63, fim, 124, "FORMAS", 8, false, Alinhamento::Esquerda, true));
      e.push_back(T(3, fim + 17, 30, "Observações:"));
      e.push_back(C(33, fim + 17, 45, "OBS_TITULOS", 8, false, Alinhamento::Esquerda, true));
      e.push_back(C(78, fim + 17, 109, "OBS_TEXTOS", 8, false, Alinhamento::Esquerda, true));
      fim += 34;
    }
    Fecho(e, fim + 2, false);
    // The second copy says so.
    for (size_t i = inicio; i < e.size(); ++i)
      if (e[i].campo == "VIA") e[i].campo = via == 0 ? "VIA1" : "VIA2";
  }
  return m;
}

// D: a copy per payee, the day's payments between its header and its footer.
report::Modelo ModeloD() {
  report::Modelo m = Base("Recibo");
  report::Grupo g;
  g.campo = "CODIGO_FORNECEDOR";
  g.novaPagina = true;
  g.cabecalho.altura = 64;
  Cabecalho(g.cabecalho.elementos, 0, false);
  Declaracao(g.cabecalho.elementos, 31, false);
  m.detalhe.altura = 6;
  m.detalhe.elementos.push_back(T(3, 0.5, 60, "Através das formas de pagamento:"));
  m.detalhe.elementos.push_back(C(63, 0.5, 124, "FORMAS", 8, false, Alinhamento::Esquerda, true));
  g.rodape.altura = 32;
  Fecho(g.rodape.elementos, 3, false);
  for (Elemento& e : g.rodape.elementos)
    if (e.campo == "VIA") e.campo = "VIA1";
  m.grupos.push_back(g);
  return m;
}

// F: both copies of a row one under the other, each with the payee's
// payment lines and then the observation and the closing, which the lines
// and a long observation push down (each its own band).
report::Modelo ModeloF() {
  report::Modelo m = Base("Recibo");
  report::Grupo g;
  g.campo = "CODIGO_FORNECEDOR";
  g.novaPagina = true;
  m.grupos.push_back(g);
  Cabecalho(m.detalhe.elementos, 0, true);
  const double fim = Declaracao(m.detalhe.elementos, 31, true);
  m.detalhe.elementos.push_back(T(3, fim, 70, "Através das formas de Pagamento:", 9, true));
  m.detalhe.altura = fim + 5;
  report::SubDetalhe formas;
  formas.dados = "formas";
  formas.detalhe.altura = 4;
  formas.detalhe.elementos = {C(3, 0, 55, "TIPO", 8), C(58, 0, 62, "DOCUMENTO", 8), C(120, 0, 30, "DATA", 8),
                              C(150, 0, 37, "VALOR", 8)};
  m.subdetalhes.push_back(formas);
  report::SubDetalhe fecho;
  fecho.dados = "fecho";
  fecho.detalhe.altura = 6;
  fecho.detalhe.elementos.push_back(T(3, 1.5, 25, "Observação:", 9, true));
  fecho.detalhe.elementos.push_back(C(28, 1.5, 159, "OBSERVACAO", 8, false, Alinhamento::Esquerda, true));
  fecho.rodape.altura = 34;
  Fecho(fecho.rodape.elementos, 1.5, true);
  m.subdetalhes.push_back(fecho);
  return m;
}

// A: a receipt per title, two to a page.
report::Modelo ModeloA() {
  report::Modelo m = Base("Recibo");
  m.detalhe.altura = 138;
  std::vector<Elemento>& e = m.detalhe.elementos;
  e.push_back(Caixa(0, 132));
  e.push_back(T(0, 3, 190, "R E C I B O", 16, true, Alinhamento::Centro));
  const char* linhas[][2] = {{"VALOR .....................", "VALOR_TEXTO"},
                             {"ACRÉSCIMOS..........", "ACRESCIMOS_TEXTO"},
                             {"DESCONTOS...........", "DESCONTOS_TEXTO"},
                             {"LÍQUIDO...................", "LIQUIDO_TEXTO"}};
  double y = 14;
  for (auto& l : linhas) {
    e.push_back(T(110, y, 40, l[0]));
    e.push_back(T(150, y, 8, "R$"));
    e.push_back(C(158, y, 29, l[1], 9, true, Alinhamento::Direita));
    y += 6;
  }
  e.push_back(C(3, 40, 184, "RECEBEMOS_DE", 10, true));
  e.push_back(T(3, 48, 35, "A Importância de :"));
  e.push_back(C(38, 48, 149, "EXTENSO", 9, false, Alinhamento::Esquerda, true));
  e.push_back(T(3, 60, 25, "Referente a:"));
  e.push_back(C(28, 60, 159, "NUMERO_TITULO"));
  e.push_back(C(3, 70, 184, "DATA_VENCIMENTO_DESC", 9, false, Alinhamento::Direita));
  e.push_back(T(3, 80, 18, "BANCO"));
  e.push_back(C(21, 80, 20, "CODIGO_BANCO"));
  e.push_back(T(45, 80, 20, "AGENCIA"));
  e.push_back(C(65, 80, 25, "CODIGO_AGENCIA"));
  e.push_back(T(95, 80, 25, "C/ CORRENTE"));
  e.push_back(C(120, 80, 40, "CONTA_CORRENTE_FORNECEDOR"));
  Elemento linha;
  linha.tipo = TipoElemento::Linha;
  linha.x = 60;
  linha.y = 100;
  linha.largura = 127;
  e.push_back(linha);
  e.push_back(C(60, 102, 127, "RAZAO_SOCIAL"));
  e.push_back(C(60, 107, 127, "ENDERECO"));
  e.push_back(C(60, 112, 100, "CIDADE_UF_FAVORECIDO"));
  e.push_back(T(60, 117, 20, "CNPJ/CPF:"));
  e.push_back(C(80, 117, 50, "CGC"));
  e.push_back(T(130, 117, 12, "FONE:"));
  e.push_back(C(142, 117, 45, "FONE"));
  return m;
}

// Rows built field by field; every value printed as text.
class Linhas {
public:
  void Nova() { linhas_.emplace_back(); }
  void Poe(const std::string& campo, const std::string& valor) {
    if (std::find(campos_.begin(), campos_.end(), campo) == campos_.end())
      campos_.push_back(campo);
    linhas_.back().push_back({campo, valor});
  }
  std::unique_ptr<report::TabelaMemoria> Tabela(const std::vector<std::string>& sempre) {
    for (const std::string& c : sempre)
      if (std::find(campos_.begin(), campos_.end(), c) == campos_.end()) campos_.push_back(c);
    std::vector<report::CampoFonte> campos;
    for (const std::string& c : campos_) campos.emplace_back(c);
    auto t = std::make_unique<report::TabelaMemoria>(campos);
    for (const auto& l : linhas_) {
      std::vector<db::Value> v(campos_.size(), db::Value(std::string()));
      for (const auto& [campo, valor] : l)
        for (size_t i = 0; i < campos_.size(); ++i)
          if (campos_[i] == campo) v[i] = db::Value(valor);
      t->Adiciona(v);
    }
    return t;
  }

private:
  std::vector<std::string> campos_;
  std::vector<std::vector<std::pair<std::string, std::string>>> linhas_;
};

}  // namespace

// --- the form ------------------------------------------------------------------------------------

TF_Titulo_Pagar_DataPagamento::TF_Titulo_Pagar_DataPagamento(ui::Component* owner)
    : TFilter(owner, "F_Titulo_Pagar_DataPagamento") {
  SetCaption("Informe a data");
  SetClientSize(260, 110);
  SetPosition(ui::Position::ScreenCenter);
  auto* rotulo = new ui::Label(this, "Label1", this);
  rotulo->SetCaption("Data Pagamento");
  rotulo->SetBounds(16, 56, 100, 16);
  data_pagamento = new ui::DateEdit(this, "data_pagamento", this);
  data_pagamento->SetBounds(120, 52, 110, 22);
  B_OK->OnClick = ui::Handler(this, &TF_Titulo_Pagar_DataPagamento::B_OKClick);
  B_Cancela->OnClick = [this](ui::Component*) { SetModalResult(ui::mrCancel); };
  CarregaLogotipo = [] { return LogotipoEmpresa(); };
  Hoje = [] { return std::floor(DataHoraServidor()); };

  db::Database* base = &DataModule_Library->Database1;
  for (db::Query* q : {&Q_Empresa_Report, &Q_Firma, &Q_Recibo, &Q_HistoricoPagamento, &Q_FormaPagamento,
                       &Q_Pagamento, &Q_Recibo_layoutA})
    q->SetDatabase(base);
  Q_Empresa_Report.SQL().SetText(kEmpresa);
  Q_Firma.SQL().SetText(kEmpresa);
  Q_Recibo.SQL().SetText(kRecibo);
  Q_HistoricoPagamento.SQL().SetText(kHistoricoPagamento);
  Q_FormaPagamento.SQL().SetText(kFormaPagamento);
  Q_Pagamento.SQL().SetText(kPagamento);
  Q_Recibo_layoutA.SQL().SetText(kReciboLayoutA);
  ppReport1.modelo = ModeloB('B');
  ppReport2.modelo = ModeloB('C');
  ppReport3.modelo = ModeloD();
  ppReport4.modelo = ModeloA();
  ppReport5.modelo = ModeloB('E');
  ppRLayout_F.modelo = ModeloF();
}

TF_Titulo_Pagar_DataPagamento::~TF_Titulo_Pagar_DataPagamento() {
  if (F_Titulo_Pagar_DataPagamento == this) F_Titulo_Pagar_DataPagamento = nullptr;
}

void TF_Titulo_Pagar_DataPagamento::B_OKClick(ui::Component*) {
  if (data_pagamento->IsEmpty()) {
    ui::MessageDlg("Informe uma data válida !", ui::mtError, ui::mbOK);
    if (data_pagamento->CanFocus()) data_pagamento->SetFocus();
    return;
  }
  SetModalResult(ui::mrOk);
}

char TF_Titulo_Pagar_DataPagamento::Layout(const std::string& valor) {
  for (char c : {'B', 'C', 'D', 'E', 'F'})
    if (valor == std::string("LAYOUT_") + c) return c;
  return 'A';
}

report::Relatorio& TF_Titulo_Pagar_DataPagamento::Relatorio(char layout) {
  switch (layout) {
    case 'B': return ppReport1;
    case 'C': return ppReport2;
    case 'D': return ppReport3;
    case 'E': return ppReport5;
    case 'F': return ppRLayout_F;
    default: return ppReport4;
  }
}

db::Value TF_Titulo_Pagar_DataPagamento::DataParametro() const {
  if (data_pagamento->IsEmpty()) return db::Value();
  const double d = std::floor(data_pagamento->Date());
  if (d < db::EncodeDate(1970, 1, 1) || d > Hoje() + 3650) return db::Value();
  return db::Value(d);
}

std::string TF_Titulo_Pagar_DataPagamento::DataExtenso(double data, bool preenche) {
  const db::DateParts p = db::DecodeDateTime(data);
  std::string mes = QString::fromStdString(MesPorExtenso(p.month)).toUpper().toStdString();
  if (preenche) mes = Preenche(mes, 9);  // "SETEMBRO", "FEVEREIRO"
  char dia[4];
  std::snprintf(dia, sizeof dia, "%02d", p.day);
  return std::string(dia) + " de " + mes + " de " + std::to_string(p.year);
}

std::string TF_Titulo_Pagar_DataPagamento::Extenso(double valor) {
  return "(" + QString::fromStdString(ValorPorExtenso(valor)).simplified().toStdString() + ")";
}

std::string TF_Titulo_Pagar_DataPagamento::Frase(int qtd_baixas, double data_baixa, double data_pagamento) {
  const bool liquidou = data_baixa != 0 && std::floor(data_baixa) == std::floor(data_pagamento);
  if (!liquidou) return "referente ao pagamento parcial do(s):";
  return qtd_baixas > 1 ? "referente ao pagamento final do(s):" : "referente ao pagamento total do(s):";
}

void TF_Titulo_Pagar_DataPagamento::AbreEmpresa(const db::Value& empresa) {
  for (db::Query* q : {&Q_Empresa_Report, &Q_Firma}) {
    q->Close();
    q->ParamByName("codigo_empresa").SetValue(empresa);
    q->Open();
  }
}

void TF_Titulo_Pagar_DataPagamento::AbreRecibo(char layout) {
  if (layout == 'A') {
    Q_Recibo_layoutA.Close();
    Q_Recibo_layoutA.Open();
    return;
  }
  const db::Value data = DataParametro();
  Q_Recibo.Close();
  if (data.IsNull())
    Q_Recibo.ParamByName("data").SetValue(db::Value());
  else
    Q_Recibo.ParamByName("data").SetAsDate(data.AsFloat());
  Q_Recibo.ParamByName("somente_data").SetAsFloat(layout == 'C' || layout == 'D' ? 1 : 0);
  Q_Recibo.Open();
}

void TF_Titulo_Pagar_DataPagamento::AbrePagamento(const db::Value& fornecedor) {
  Q_Pagamento.Close();
  Q_Pagamento.ParamByName("codigo_fornecedor").SetValue(fornecedor);
  Q_Pagamento.Open();
}

void TF_Titulo_Pagar_DataPagamento::CarregaLogo(report::Relatorio& r) {
  if (!logoLido_) {
    logoLido_ = true;
    try {
      if (std::unique_ptr<QImage> l = CarregaLogotipo ? CarregaLogotipo() : nullptr) logo_ = *l;
    } catch (...) {
      // the receipt goes without the logo
    }
  }
  if (logo_) r.dados.Imagem("logotipo", *logo_);
}

const report::Documento& TF_Titulo_Pagar_DataPagamento::Prepara(char layout) {
  report::Relatorio& r = Relatorio(layout);
  r.dados = report::Dados();
  Linhas l;
  const std::string hoje = DataExtenso(Hoje());
  if (layout == 'A') {
    for (Q_Recibo_layoutA.First(); !Q_Recibo_layoutA.Eof(); Q_Recibo_layoutA.Next()) {
      db::Query& q = Q_Recibo_layoutA;
      auto f = [&](const char* c) { return Texto(q.FieldByName(c)); };
      l.Nova();
      l.Poe("VALOR_TEXTO", Valor(Numero(q.FieldByName("VALOR"))));
      l.Poe("ACRESCIMOS_TEXTO", Valor(Numero(q.FieldByName("ACRESCIMOS"))));
      l.Poe("DESCONTOS_TEXTO", Valor(Numero(q.FieldByName("DESCONTOS"))));
      l.Poe("LIQUIDO_TEXTO", Valor(Numero(q.FieldByName("VALOR_LIQUIDO"))));
      l.Poe("RECEBEMOS_DE", "Recebemos de " + QString::fromStdString(f("EMPRESA")).toUpper().toStdString());
      l.Poe("EXTENSO", Extenso(Centavos(Numero(q.FieldByName("VALOR")))));
      l.Poe("NUMERO_TITULO", f("NUMERO_TITULO"));
      l.Poe("DATA_VENCIMENTO_DESC",
            QString::fromStdString(f("CIDADE_EMPRESA")).toUpper().toStdString() + ", " +
                (q.FieldByName("DATA_VENCIMENTO").IsNull() ? std::string()
                                                           : DataExtenso(q.FieldByName("DATA_VENCIMENTO").AsDateTime(), true)));
      for (const char* c : {"CODIGO_BANCO", "CODIGO_AGENCIA", "CONTA_CORRENTE_FORNECEDOR", "RAZAO_SOCIAL", "ENDERECO",
                            "CGC", "FONE"})
        l.Poe(c, f(c));
      l.Poe("CIDADE_UF_FAVORECIDO", f("CIDADE") + (f("UF").empty() ? "" : " - " + f("UF")));
    }
  } else {
    auto empresa = [&](const char* c) { return Texto(Q_Empresa_Report.FieldByName(c)); };
    const db::Value data = DataParametro();
    const std::string atual = data.IsNull() ? hoje : DataExtenso(data.AsFloat());
    std::optional<std::string> anterior;
    for (Q_Recibo.First(); !Q_Recibo.Eof(); Q_Recibo.Next()) {
      db::Query& q = Q_Recibo;
      auto f = [&](const char* c) { return Texto(q.FieldByName(c)); };
      const db::Value fornecedor = q.FieldByName("CODIGO_FORNECEDOR").Value();
      // Layout D is one receipt per payee, made from the payee's first row: the
      // day's payments are the payee's, so its other rows would repeat them.
      if (layout == 'D' && anterior == f("CODIGO_FORNECEDOR")) continue;
      anterior = f("CODIGO_FORNECEDOR");
      AbrePagamento(fornecedor);
      double figura = Centavos(Numero(Q_Pagamento.FieldByName("VALOR_PAGO")));
      std::string frase = "referente ao pagamento do(s):", formas, obsTitulos, obsTextos;
      if (layout == 'C' || layout == 'D') {
        v_valor_titulo = 0;
        frase.clear();
        Q_HistoricoPagamento.Close();
        Q_HistoricoPagamento.ParamByName("Data").SetAsDate(std::floor(data_pagamento->Date()));
        Q_HistoricoPagamento.ParamByName("CODIGO_FORNECEDOR").SetValue(fornecedor);
        Q_HistoricoPagamento.Open();
        db::Query& h = Q_HistoricoPagamento;
        if (!h.IsEmpty()) {
          h.First();
          frase = Frase(static_cast<int>(Numero(h.FieldByName("QTD_BAIXAS"))),
                        h.FieldByName("DATA_BAIXA").IsNull() ? 0 : h.FieldByName("DATA_BAIXA").AsDateTime(),
                        h.FieldByName("DATA_PAGAMENTO").AsDateTime());
          v_valor_titulo = Numero(h.FieldByName("TOTAL_VALOR_LIQUIDO"));
          int descricoes = 0, observacoes = 0;
          std::string tituloAnterior;
          for (; !h.Eof(); h.Next()) {
            // "<type> Nº <document> do Banco <bank> - <name>", with the value when the
            // title has more than one payment that day (an invoice settlement always).
            const bool codigo29 = Numero(h.FieldByName("CODIGO_TIPO_BAIXA")) == 29;
            std::string d = Texto(h.FieldByName("TIPO_DESCRICAO")) +
                            (codigo29 ? "" : " Nº " + Texto(h.FieldByName("DOCUMENTO"))) + " do Banco " +
                            db::FormatFloat("0", Numero(h.FieldByName("BANCO"))) + " - " + Texto(h.FieldByName("NOME_BANCO"));
            const bool comValor = Numero(h.FieldByName("ORIGEM")) == 2 || Numero(h.FieldByName("NO_DIA")) > 1;
            if (comValor)
              d += " no valor de " + Texto(h.FieldByName("CIFRA")) +
                   db::FormatFloat("##,###,##0.00", Numero(h.FieldByName("VALOR_LIQUIDO")));
            if (layout == 'D' || descricoes < 4) {
              formas += (formas.empty() ? "" : "\n") + d;
              ++descricoes;
            }
            const std::string obs = QString::fromStdString(Texto(h.FieldByName("OBSERVACAO"))).trimmed().toStdString();
            if (layout == 'C' && !obs.empty() && observacoes < 4) {
              const std::string titulo = Texto(h.FieldByName("NUMERO_TITULO"));
              obsTitulos += (observacoes ? "\n" : "") + (titulo == tituloAnterior ? std::string(" ") : titulo);
              obsTextos += (observacoes ? "\n" : "") + obs;
              tituloAnterior = titulo;
              ++observacoes;
            }
          }
        }
        figura = Centavos(v_valor_titulo);
      }
      // Layout F prints the second copy right below the first, as a row of its own.
      for (const char* via : layout == 'F' ? std::vector<const char*>{"1ª Via", "2ª Via"}
                                           : std::vector<const char*>{"1ª Via"}) {
        l.Nova();
        l.Poe("CODIGO_FORNECEDOR", db::FormatFloat("0", fornecedor.IsNull() ? 0 : fornecedor.AsFloat()));
        for (const char* c : {"RAZAO_SOCIAL", "FILIAL", "ENDERECO", "FAX", "INSCRICAO_ESTADUAL", "CGC_FORMATADO",
                              "INSCRICAO_ESTADUAL_FORMATADO", "CIDADE_UF"})
          l.Poe(c, empresa(c));
        l.Poe("CGC", f("CGC"));
        l.Poe("CGC_EMPRESA", empresa("CGC"));
        l.Poe("RAZAO_SOCIAL_FIRMA", Texto(Q_Firma.FieldByName("RAZAO_SOCIAL")));
        l.Poe("CIDADE_FIRMA", Texto(Q_Firma.FieldByName("CIDADE")));
        l.Poe("VALOR_FIGURA", Valor(figura));
        // The words spell the figure printed beside them.
        l.Poe("EXTENSO", Extenso(figura));
        l.Poe("FRASE", frase);
        l.Poe("FECHAMENTO", layout == 'F' && f("BAIXA_LIQUIDADA") == "0" ? kSemQuitacao : kQuitacao);
        for (const char* c : {"NUMERO_TITULO", "EMISSAO", "VENCIMENTO", "OBSERVACAO", "RAZAO_SOCIAL_FORNECEDOR",
                              "ENDERECO_FORNECEDOR", "CIDADE_FORNECEDOR", "BAIXA_LIQUIDADA"})
          l.Poe(c, f(c));
        l.Poe("ATUAL_EMISSAO", atual);
        l.Poe("FORMAS", formas);
        l.Poe("OBS_TITULOS", obsTitulos);
        l.Poe("OBS_TEXTOS", obsTextos);
        l.Poe("VIA1", "1ª Via");
        l.Poe("VIA2", "2ª Via");
        l.Poe("VIA", via);
      }
    }
    if (layout == 'F') {
      r.dados.TabelaDetalhe("formas", [this](const report::FonteDeLinhas& mestre) {
        Q_FormaPagamento.Close();
        Q_FormaPagamento.ParamByName("codigo_fornecedor")
            .SetAsFloat(NumeroOuPadrao(mestre.Valor(static_cast<size_t>(mestre.IndiceDe("CODIGO_FORNECEDOR"))).AsString(), 0));
        Q_FormaPagamento.Open();
        Linhas formas;
        for (db::Query& q = Q_FormaPagamento; !q.Eof(); q.Next()) {
          formas.Nova();
          formas.Poe("TIPO", Preenche("Tipo: " + Texto(q.FieldByName("DESCRICAO")), 30));
          formas.Poe("DOCUMENTO", Preenche("Documento: " + Texto(q.FieldByName("DOCUMENTO")), 35));
          formas.Poe("DATA", "Data: " + (q.FieldByName("DATA").IsNull()
                                             ? std::string()
                                             : db::FormatDateTime("dd/mm/yyyy", q.FieldByName("DATA").AsDateTime())));
          formas.Poe("VALOR", "Valor : " + db::FormatFloat("##,###,##0.00", Numero(q.FieldByName("VALOR"))));
        }
        return std::unique_ptr<report::FonteDeLinhas>(formas.Tabela({"TIPO", "DOCUMENTO", "DATA", "VALOR"}));
      });
      // One row: the observation and the closing print under any payee, with lines or not.
      r.dados.TabelaDetalhe("fecho", [](const report::FonteDeLinhas&) {
        auto t = std::make_unique<report::TabelaMemoria>(std::vector<report::CampoFonte>{report::CampoFonte("UM")});
        t->Adiciona({db::Value(int64_t{1})});
        return std::unique_ptr<report::FonteDeLinhas>(std::move(t));
      });
    }
  }
  linhas_ = l.Tabela({"CODIGO_FORNECEDOR", "VIA", "VIA1", "VIA2", "FORMAS", "OBS_TITULOS", "OBS_TEXTOS"});
  r.dados.Tabela("recibos", *linhas_);
  if (layout != 'A') CarregaLogo(r);
  return r.Prepara();
}
