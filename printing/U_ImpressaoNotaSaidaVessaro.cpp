// The Vessaro family of outgoing-invoice layouts. The six forms print the
// same blocks at their own positions; the tables below are the forms.
#include "printing/U_ImpressaoNotaSaidaVessaro.h"

#include <algorithm>
#include <vector>

#include "billing/U_Nota_Faturada.h"
#include "foundation/U_TALVO.h"
#include "foundation/LayoutsImpressao.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO_Texto.h"
#include "foundation/U_Utilitarios.h"
#include "platform/db/Connection.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Events.h"
#include "printing/U_ImpressaoNotaSaida.h"
#include "platform/db/OracleFunctions.h"
#include "printing/CamposConsulta.h"

using namespace nota_saida;

namespace {

constexpr const char* kMoeda = "###,###,##0.00";
// The text ends in "R$ " because the two compose routines append the formatted freight value
// directly to it.
constexpr const char* kFrete = "VENDA SOB. CLAUSULA CIF. FRETE INCLUSO NO VALOR DA MERCADORIA......FRETE R$ ";
constexpr const char* kExcesso = "A nota possui mais itens que o permitido!";

// A position on the page. Only the row decides whether it is in use, so a block is switched off by
// leaving its row at 0, whatever its column says. Blocks printed directly through `rd` skip this
// test and need a real position in the form's table.
struct Pos {
  int l = 0, c = 0;
  bool Usada() const { return l > 0; }
};

// Where each block of a Vessaro form goes. A zero row leaves the block out.
struct Forma {
  // Goes into the SQL text right after SELECT, so it has to stay a complete SQL comment.
  const char* prg;  // program mark of the company-wide statements
  int linhas, colunas;
  std::string marcaNumeracao;
  // header
  Pos xx, numero, operacao, codigoOperacao;
  // Empty in the plant forms; Cabecalho then prints the operation in the job's own font instead of
  // calling ImpF.
  print::Fontes fonteOperacao;
  Pos nome, documento, emissao, endereco, bairro, cep, saida, cidade, fone, uf, hora, inscricao;
  Pos numeroCanhoto;  // the number again on the stub row (continuous forms)
  // amount in words: first row and column
  Pos extenso;
  // titles: the layout's placement
  int maxTitulos;
  // A single entry serves all titles of the form. Otherwise the title's index picks the entry, so
  // the table needs at least `maxTitulos` entries.
  std::vector<std::vector<int>> titulos;  // per title: row, number, due date, value (row 0: one per row from the amount)
  // item area
  int linhaItens;  // the row before the first item
  // `cClassificacao` at 0 leaves the classification column out, as the plant forms do. The other
  // columns of a product row are printed without such a test and must be set.
  int cCodigo, cDescricao, cQuantidade, cClassificacao, cSituacao, cUnidade, cPeso, cUnitario, cTotal, cIcms;
  int cTextoDescricao, cTextoTotal, cObservacao, blocoObservacao, cObservacaoFiscal;
  int larguraQuantidade, larguraPeso;
  // totals
  int lTotais1, lTotais2;
  int cTotais[5], cTotais2[5];
  Pos transportadora, tipoFrete, placa, cnpjTransp;
  bool placaComp12;
  Pos enderecoTransp, cidadeTransp, ufTransp, inscricaoTransp;
  Pos volumes, especie, marca, bruto, liquido;
  bool pesosAlinhados;  // weights right-aligned in 10 (continuous forms)
  Pos pedido;
  Pos produtor;
  bool produtorEmFatias;  // 48-character slices (plant forms)
  Pos suframa;
  // tax summary: first row and columns; observation width
  int lResumo, cResumo[5], larguraObsResumo;
  // fiscal price list
  Pos pautaTitulo;
  // The list runs from the row after `pautaCabecalho` to `pautaUltima`, then moves right by
  // `pautaPasso` and goes back to `pautaRetorno`. The column heading is repeated only when
  // `pautaRetorno` equals `pautaCabecalho`. With `pautaUltima` not greater than `pautaCabecalho`
  // there is no list at all.
  int pautaCabecalho, pautaUltima, pautaCodigo, pautaPreco, pautaPasso, pautaRetorno;
  // fiscal classifications
  int lClassif1, lClassif2, cClassif[4];
  Pos motorista;
  int larguraMotorista;
  // stub
  int lCanhoto, cCanhotoEmissao, cCanhotoCliente, larguraCanhoto, cCanhotoTotal, cCanhotoNumero;
  // Selbra's delivery receipt
  bool recibo;
  // the plant forms print no substitution tax
  bool planta;
};

// Titles fill the rows from left to right: first and second on row 17, third and fourth on row 18.
// The fifth goes to the right half of row 19.
const std::vector<std::vector<int>> kTitulosPlanta = {
    {17, 12, 38, 57}, {17, 79, 104, 123}, {18, 12, 38, 57}, {18, 79, 104, 123}, {19, 79, 104, 123}};

// Starts from a zeroed form, so whatever is not set here stays out: the number on the stub, the
// emission date on the stub, the receipt and the plant rules.
Forma Vessaro() {
  Forma f{};
  f.prg = "/*PRG#7780*/";
  f.linhas = 86;
  f.colunas = 160;
  f.xx = {6, 98};
  f.numero = {4, 98};
  f.operacao = {12, 1};
  f.fonteOperacao = {print::comp17};
  f.codigoOperacao = {12, 51};
  f.nome = {16, 1};
  f.documento = {16, 96};
  f.emissao = {16, 140};
  f.endereco = {19, 1};
  f.bairro = {19, 83};
  f.cep = {19, 112};
  f.saida = {19, 140};
  f.cidade = {21, 1};
  f.fone = {21, 61};
  f.uf = {21, 89};
  f.hora = {21, 140};
  f.inscricao = {21, 96};
  f.extenso = {25, 14};
  f.maxTitulos = 5;
  // Row 0 makes the titles follow the amount in words, one per row, in place of fixed rows.
  f.titulos = {{0, 101, 123, 145}};
  f.linhaItens = 32;
  f.cCodigo = 1, f.cDescricao = 11, f.cQuantidade = 60, f.cClassificacao = 69, f.cSituacao = 76, f.cUnidade = 84,
  f.cPeso = 97, f.cUnitario = 113, f.cTotal = 135, f.cIcms = 149;
  f.cTextoDescricao = 11, f.cTextoTotal = 135, f.cObservacao = 11, f.blocoObservacao = 143, f.cObservacaoFiscal = 11;
  f.larguraQuantidade = 7, f.larguraPeso = 7;
  f.lTotais1 = 56, f.lTotais2 = 59;
  const int t[5] = {19, 50, 85, 115, 145};
  std::copy(t, t + 5, f.cTotais);
  std::copy(t, t + 5, f.cTotais2);
  f.transportadora = {63, 2}, f.tipoFrete = {63, 95}, f.placa = {63, 100}, f.cnpjTransp = {63, 126};
  f.placaComp12 = true;
  f.enderecoTransp = {65, 2}, f.cidadeTransp = {65, 90}, f.ufTransp = {65, 120}, f.inscricaoTransp = {65, 126};
  f.volumes = {68, 11}, f.especie = {68, 20}, f.marca = {68, 51}, f.bruto = {68, 120}, f.liquido = {68, 146};
  f.pedido = {70, 23};
  f.produtor = {71, 2};
  f.suframa = {73, 2};
  f.lResumo = 72;
  const int r[5] = {81, 90, 103, 128, 145};
  std::copy(r, r + 5, f.cResumo);
  f.larguraObsResumo = 22;
  f.pautaTitulo = {72, 2}, f.pautaCabecalho = 73, f.pautaUltima = 77, f.pautaCodigo = 2, f.pautaPreco = 11,
  f.pautaPasso = 24, f.pautaRetorno = 73;
  f.lClassif1 = 77, f.lClassif2 = 78;
  const int cl[4] = {84, 100, 116, 132};
  std::copy(cl, cl + 4, f.cClassif);
  f.motorista = {78, 2}, f.larguraMotorista = 80;
  f.lCanhoto = 86, f.cCanhotoCliente = 36, f.larguraCanhoto = 60, f.cCanhotoTotal = 104;
  return f;
}

// The columns and widths that the two plant forms share. It is not printable by itself: the rows
// of the header, items, totals and stub are still 0, and Selbra and Dunqui must fill them in. The
// operation font, the amount in words and the classification column stay unset for both.
Forma Planta() {
  Forma f{};
  f.linhas = 96;
  f.colunas = 150;
  f.maxTitulos = 5;
  f.titulos = kTitulosPlanta;
  f.cCodigo = 6, f.cDescricao = 16, f.cSituacao = 78, f.cUnidade = 82;
  f.cTextoDescricao = 16, f.cTextoTotal = 122, f.cObservacao = 16, f.blocoObservacao = 122, f.cObservacaoFiscal = 16;
  f.larguraQuantidade = 7, f.larguraPeso = 7;
  const int t[5] = {21, 46, 75, 101, 126};
  std::copy(t, t + 5, f.cTotais);
  std::copy(t, t + 5, f.cTotais2);
  f.produtorEmFatias = true;
  f.planta = true;
  f.larguraObsResumo = 18;
  const int r[5] = {54, 63, 76, 95, 111};
  std::copy(r, r + 5, f.cResumo);
  f.pautaCodigo = 5, f.pautaPreco = 14, f.pautaPasso = 27;
  const int cl[4] = {54, 70, 86, 102};
  std::copy(cl, cl + 4, f.cClassif);
  f.larguraMotorista = 100;
  f.cCanhotoEmissao = 20, f.cCanhotoCliente = 36, f.larguraCanhoto = 52, f.cCanhotoTotal = 90, f.cCanhotoNumero = 118;
  return f;
}

// The plant base with its own rows and the delivery receipt switched on. An assignment here
// replaces the value Planta gave, so a change in Planta reaches this form only for the fields not
// set again below.
Forma Selbra() {
  Forma f = Planta();
  f.prg = "/*PRG#7889*/";
  f.xx = {3, 87}, f.numero = {3, 120}, f.operacao = {8, 5}, f.codigoOperacao = {8, 48};
  f.nome = {11, 5}, f.documento = {11, 92}, f.emissao = {11, 123};
  f.endereco = {13, 5}, f.bairro = {13, 81}, f.cep = {13, 104}, f.saida = {13, 123};
  f.cidade = {15, 5}, f.fone = {15, 61}, f.uf = {15, 83}, f.hora = {15, 123}, f.inscricao = {15, 92};
  f.linhaItens = 21;
  f.cQuantidade = 68, f.cPeso = 91, f.cUnitario = 104, f.cTotal = 122, f.cIcms = 134;
  f.lTotais1 = 43, f.lTotais2 = 45;
  f.transportadora = {48, 5}, f.tipoFrete = {48, 89}, f.placa = {48, 92}, f.cnpjTransp = {48, 120};
  f.enderecoTransp = {50, 5}, f.cidadeTransp = {50, 74}, f.ufTransp = {50, 102}, f.inscricaoTransp = {50, 120};
  f.volumes = {52, 11}, f.especie = {52, 32}, f.marca = {52, 52}, f.bruto = {52, 100}, f.liquido = {52, 120};
  f.pedido = {54, 30};
  f.produtor = {55, 5};
  f.suframa = {55, 5};
  f.lResumo = 55;
  f.pautaTitulo = {56, 5}, f.pautaCabecalho = 57, f.pautaUltima = 61, f.pautaRetorno = 57;
  f.lClassif1 = 62, f.lClassif2 = 63;
  f.motorista = {63, 5};
  f.lCanhoto = 66;
  f.recibo = true;
  return f;
}

// The plant base with its own rows. It also overrides the shared columns for the tax situation (83
// for 78) and the unit (87 for 82), and it is the one form that sets `marcaNumeracao`.
Forma Dunqui() {
  Forma f = Planta();
  f.prg = "/*PRG#7926*/";
  f.marcaNumeracao = "/*PRG#7926*/";
  // Four titles use rows 17 and 18 of the plant table; its fifth entry, on row 19, is not reached.
  f.maxTitulos = 4;
  f.xx = {2, 85}, f.numero = {2, 120}, f.operacao = {7, 5}, f.codigoOperacao = {7, 47};
  f.nome = {10, 5}, f.documento = {11, 88}, f.emissao = {11, 123};
  f.endereco = {12, 5}, f.bairro = {13, 81}, f.cep = {13, 103}, f.saida = {13, 123};
  f.cidade = {14, 5}, f.fone = {15, 61}, f.uf = {15, 81}, f.hora = {15, 123}, f.inscricao = {15, 92};
  f.linhaItens = 20;
  f.cQuantidade = 72, f.cSituacao = 83, f.cUnidade = 87, f.cPeso = 91, f.cUnitario = 100, f.cTotal = 118,
  f.cIcms = 133;
  f.lTotais1 = 39, f.lTotais2 = 41;
  f.transportadora = {45, 5}, f.tipoFrete = {45, 89}, f.placa = {45, 92}, f.cnpjTransp = {45, 120};
  f.enderecoTransp = {46, 5}, f.cidadeTransp = {47, 74}, f.ufTransp = {47, 102}, f.inscricaoTransp = {47, 120};
  f.volumes = {48, 11}, f.especie = {48, 32}, f.marca = {48, 52}, f.bruto = {49, 100}, f.liquido = {49, 120};
  f.pedido = {50, 30};
  f.produtor = {51, 5};
  f.suframa = {55, 5};
  f.lResumo = 51;
  // The list's own header row is where a full column returns to.
  f.pautaTitulo = {59, 5}, f.pautaCabecalho = 60, f.pautaUltima = 61, f.pautaRetorno = 60;
  f.lClassif1 = 59, f.lClassif2 = 60;
  f.motorista = {61, 5};
  f.lCanhoto = 64;
  return f;
}

// --- the continuous forms ------------------------------------------------------------

struct Continua {
  // What a continuous form needs beyond the common table: the limits of the item area, the boxes
  // struck out on a page that continues, and the placement of titles and classifications. The page
  // size and the shared blocks still come from `f`.
  Forma f{};
  // `linhaCabecalho` is the row before the first item row, and `limite` is how many item rows a
  // page takes before it breaks.
  int linhaCabecalho = 0, limite = 0;
  int lExtenso = 0;  // 0: no amount in words
  // `freteLinha` adds the freight line after the fiscal observations. `freteMS` matters only
  // together with it, and also makes the dispatch read the company's state.
  bool freteLinha = false, freteMS = false;
  // The array takes 24 boxes in all; `nAnulados` tells how many are filled, and only those are
  // printed.
  Pos anulados[24]{};  // "********" boxes
  Pos asterisco{}, asteriscos{};  // "*" and "**"
  int nAnulados = 0;
  int lClassif = 0;  // first row of the classifications
  // True places four classifications on a row at the columns of `cClassif`; false gives each a row
  // of its own at column 3.
  bool classifEmColunas = false;
  Pos numeroMorvilo{};
  bool tovira = false;  // company 9 names its producer
  // `lTitulo1` at 0 selects the two-column placement, whose positions are written in
  // CompoeContinua.
  int lTitulo1 = 0, lTituloMax = 0;  // Continuo and Morvilo: one title per row
};

// Columns, widths and page size common to the continuous forms. `pesosAlinhados` set here is also
// what makes the shared blocks pad with AlinhaDireita instead of RetRec. The rows are left at 0
// for each form to set.
Forma BaseContinua() {
  Forma f{};
  f.prg = "/*PRG#7780*/";
  f.linhas = 88;
  f.colunas = 165;
  f.cTextoDescricao = 14, f.cTextoTotal = 140, f.cObservacao = 11, f.blocoObservacao = 143;
  f.larguraQuantidade = 8, f.larguraPeso = 10;
  f.pesosAlinhados = true;
  f.larguraObsResumo = 22;
  f.larguraMotorista = 80;
  f.larguraCanhoto = 60;
  f.cCodigo = 2, f.cDescricao = 14, f.cQuantidade = 61, f.cClassificacao = 71, f.cSituacao = 79, f.cUnidade = 89,
  f.cPeso = 100, f.cUnitario = 120, f.cTotal = 140, f.cIcms = 153;
  f.cObservacaoFiscal = 14;
  return f;
}

// Appends, so several calls add up; their total must stay within the 24 places of `anulados`.
void Anula(Continua& c, std::initializer_list<Pos> ps) {
  for (const Pos& p : ps) c.anulados[c.nAnulados++] = p;
}

// Items run from row 28 to row 52, since the header ends at 27 and the limit is 25. The carried
// total then takes row 53, clear of the totals that begin at row 57.
Continua Continuo() {
  Continua c;
  c.f = BaseContinua();
  Forma& f = c.f;
  f.xx = {3, 102}, f.numero = {4, 147}, f.numeroCanhoto = {85, 147};
  f.operacao = {10, 3}, f.fonteOperacao = {print::comp17}, f.codigoOperacao = {10, 55};
  f.nome = {13, 3}, f.documento = {13, 104}, f.emissao = {13, 150};
  f.endereco = {15, 3}, f.bairro = {15, 90}, f.cep = {15, 119}, f.saida = {15, 150};
  f.cidade = {17, 3}, f.fone = {17, 64}, f.uf = {17, 93}, f.hora = {17, 150}, f.inscricao = {17, 103};
  f.extenso = {20, 17};
  c.lExtenso = 20;
  f.maxTitulos = 4;
  // Rows 21 to 24 hold exactly the four titles allowed by `maxTitulos`; the two limits have to be
  // changed together.
  c.lTitulo1 = 21, c.lTituloMax = 24;
  f.lTotais1 = 57, f.lTotais2 = 59;
  const int t[5] = {19, 50, 85, 115, 145};
  std::copy(t, t + 5, f.cTotais);
  std::copy(t, t + 5, f.cTotais2);
  f.transportadora = {63, 3}, f.tipoFrete = {63, 99}, f.placa = {63, 107}, f.cnpjTransp = {63, 133};
  f.placaComp12 = true;
  f.enderecoTransp = {65, 3}, f.cidadeTransp = {65, 96}, f.ufTransp = {65, 126}, f.inscricaoTransp = {65, 133};
  f.volumes = {67, 11}, f.especie = {67, 23}, f.marca = {67, 55}, f.bruto = {67, 125}, f.liquido = {67, 149};
  f.pedido = {70, 23};
  f.produtor = {71, 3}, f.suframa = {73, 3};
  f.lResumo = 72;
  const int r[5] = {87, 93, 110, 125, 143};
  std::copy(r, r + 5, f.cResumo);
  f.pautaTitulo = {72, 3}, f.pautaCabecalho = 73, f.pautaUltima = 77, f.pautaCodigo = 3, f.pautaPreco = 11,
  f.pautaPasso = 24, f.pautaRetorno = 73;
  f.motorista = {78, 2};
  f.lCanhoto = 85, f.cCanhotoCliente = 40, f.cCanhotoTotal = 108;
  c.linhaCabecalho = 27, c.limite = 25;
  c.freteLinha = true, c.freteMS = true;
  Anula(c, {{57, 19}, {57, 50}, {57, 85}, {57, 115}, {57, 145}, {59, 19}, {59, 50}, {59, 85}, {59, 115}, {59, 145},
            {63, 2}, {63, 107}, {63, 133}, {65, 2}, {65, 96}, {65, 133}, {67, 5}, {67, 23}, {67, 128}, {67, 151}});
  c.asterisco = {63, 99}, c.asteriscos = {65, 126};
  c.lClassif = 76, c.classifEmColunas = true;
  const int cl[4] = {88, 104, 120, 136};
  std::copy(cl, cl + 4, f.cClassif);
  return c;
}

// No amount in words, no freight line and no fiscal price list: their fields stay at 0 or false.
// Items run from row 28 to row 51, the carried total goes on row 52 and the totals start on row
// 53, so the limit of 24 leaves no spare row.
Continua Talpeda() {
  Continua c;
  c.f = BaseContinua();
  Forma& f = c.f;
  f.xx = {3, 104}, f.numero = {1, 147}, f.numeroCanhoto = {81, 147};
  f.operacao = {9, 2}, f.fonteOperacao = {print::comp20}, f.codigoOperacao = {9, 48};
  f.nome = {13, 3}, f.documento = {13, 104}, f.emissao = {13, 150};
  f.endereco = {16, 3}, f.bairro = {16, 90}, f.cep = {16, 119}, f.saida = {16, 150};
  f.cidade = {19, 3}, f.fone = {19, 66}, f.uf = {19, 95}, f.hora = {19, 150}, f.inscricao = {19, 103};
  // Four titles in the left column and five in the right, the last on row 26, just above the item
  // area.
  f.maxTitulos = 9;
  f.cCodigo = 1, f.cDescricao = 10, f.cQuantidade = 53, f.cClassificacao = 64, f.cSituacao = 70, f.cUnidade = 75,
  f.cPeso = 79, f.cUnitario = 88, f.cTotal = 110, f.cIcms = 132;
  f.cTextoDescricao = 10;
  f.cObservacaoFiscal = 10;
  f.lTotais1 = 53, f.lTotais2 = 56;
  const int t1[5] = {18, 45, 80, 110, 145}, t2[5] = {19, 45, 80, 110, 145};
  std::copy(t1, t1 + 5, f.cTotais);
  std::copy(t2, t2 + 5, f.cTotais2);
  f.transportadora = {60, 3}, f.tipoFrete = {60, 92}, f.placa = {60, 98}, f.cnpjTransp = {60, 133};
  f.placaComp12 = true;
  f.enderecoTransp = {62, 3}, f.cidadeTransp = {62, 80}, f.ufTransp = {62, 119}, f.inscricaoTransp = {62, 133};
  f.volumes = {65, 11}, f.especie = {65, 23}, f.marca = {65, 55}, f.bruto = {65, 117}, f.liquido = {65, 145};
  f.pedido = {67, 23};
  f.produtor = {68, 3}, f.suframa = {69, 3};
  f.lResumo = 71;
  const int r[5] = {3, 10, 26, 44, 60};
  std::copy(r, r + 5, f.cResumo);
  f.motorista = {76, 2};
  f.lCanhoto = 84, f.cCanhotoCliente = 2, f.cCanhotoTotal = 68;
  c.linhaCabecalho = 27, c.limite = 24;
  Anula(c, {{53, 18}, {53, 45}, {53, 80}, {53, 110}, {53, 145}, {56, 19}, {56, 45}, {56, 80}, {56, 110}, {56, 145},
            {60, 2}, {60, 98}, {60, 133}, {62, 3}, {62, 80}, {62, 133}, {65, 5}, {65, 23}, {65, 117}, {65, 145}});
  c.asterisco = {60, 92}, c.asteriscos = {62, 119};
  c.lClassif = 73;
  return c;
}

// The titles start on the same row as the amount in words. They do not collide, because the words
// take 80 characters from column 17 and the titles begin at column 107. The fiscal price list is
// left out by its zero rows.
Continua Morvilo() {
  Continua c;
  c.f = BaseContinua();
  Forma& f = c.f;
  f.xx = {2, 102}, f.numero = {3, 145}, f.numeroCanhoto = {83, 145};
  f.operacao = {9, 3}, f.fonteOperacao = {print::comp17}, f.codigoOperacao = {9, 55};
  f.nome = {12, 3}, f.documento = {12, 104}, f.emissao = {12, 150};
  f.endereco = {14, 3}, f.bairro = {14, 90}, f.cep = {14, 119}, f.saida = {14, 150};
  f.cidade = {16, 3}, f.fone = {16, 64}, f.uf = {16, 93}, f.hora = {16, 150}, f.inscricao = {16, 103};
  f.extenso = {19, 17};
  c.lExtenso = 19;
  f.maxTitulos = 6;
  c.lTitulo1 = 19, c.lTituloMax = 24;
  f.lTotais1 = 52, f.lTotais2 = 54;
  const int t[5] = {19, 50, 85, 115, 145};
  std::copy(t, t + 5, f.cTotais);
  std::copy(t, t + 5, f.cTotais2);
  f.transportadora = {58, 3}, f.tipoFrete = {58, 99}, f.placa = {58, 107}, f.cnpjTransp = {58, 133};
  f.placaComp12 = true;
  f.enderecoTransp = {60, 3}, f.cidadeTransp = {60, 96}, f.ufTransp = {60, 126}, f.inscricaoTransp = {60, 133};
  f.volumes = {62, 11}, f.especie = {62, 23}, f.marca = {62, 55}, f.bruto = {62, 125}, f.liquido = {62, 149};
  f.pedido = {65, 3};
  f.produtor = {66, 3}, f.suframa = {67, 3};
  f.lResumo = 69;
  const int r[5] = {3, 12, 26, 46, 65};
  std::copy(r, r + 5, f.cResumo);
  f.motorista = {75, 2};
  f.lCanhoto = 84, f.cCanhotoCliente = 40, f.cCanhotoTotal = 108;
  c.linhaCabecalho = 26, c.limite = 25;
  c.freteLinha = true;
  Anula(c, {{52, 19}, {52, 50}, {52, 85}, {52, 115}, {52, 145}, {54, 19}, {54, 50}, {54, 85}, {54, 115}, {54, 145},
            {58, 2}, {58, 107}, {58, 133}, {60, 3}, {60, 96}, {60, 133}});
  c.asterisco = {58, 99}, c.asteriscos = {60, 126};
  c.lClassif = 70;
  c.numeroMorvilo = {69, 108};
  c.tovira = true;
  return c;
}

// --- blocks shared by the six forms ----------------------------------------------------

void Imp(print::ImpressoraMatricial& rd, const Pos& p, const std::string& texto) {
  if (p.Usada()) rd.Imp(p.l, p.c, texto);
}

std::string Dinheiro(double v) { return Mascara(kMoeda, v); }

// Writes the header at the form's positions. The number and the operation go to `rd` without the
// row test, so these two need a position in every form. The continuous forms call this again for
// each page, which repeats the whole header with the same number.
void Cabecalho(NotaAtual& n, const Forma& f) {
  print::ImpressoraMatricial& rd = n.rd;
  Imp(rd, f.xx, "XX");
  rd.ImpF(f.numero.l, f.numero.c, Mascara("000000", n.numero), {print::expandido});
  const std::string operacao = Copia(n.Texto("DESCRICAO_NATUREZA_OPERACAO"), 1, 40);
  if (f.fonteOperacao.Vazio())
    rd.Imp(f.operacao.l, f.operacao.c, operacao);
  else
    rd.ImpF(f.operacao.l, f.operacao.c, operacao, f.fonteOperacao);
  Imp(rd, f.codigoOperacao, CodigoOperacao(n.Texto("CODIGO_NATUREZA_OPERACAO")));
  const std::string tipo = n.Texto("TIPO_PESSOA");
  Imp(rd, f.nome, n.Texto("NOME_CLIENTE"));
  Imp(rd, f.documento, DocumentoCliente(tipo, n.Texto("CGC_CLIENTE")));
  Imp(rd, f.emissao, n.Data("DATA_EMISSAO"));
  Imp(rd, f.endereco, n.Texto("ENDERECO_CLIENTE"));
  Imp(rd, f.bairro, n.Texto("BAIRRO_CLIENTE"));
  Imp(rd, f.cep, n.Texto("CEP_CLIENTE"));
  Imp(rd, f.saida, n.Data("DATA_SAIDA"));
  Imp(rd, f.cidade, n.Texto("CIDADE_CLIENTE"));
  Imp(rd, f.fone, n.Texto("FONE_CLIENTE"));
  Imp(rd, f.uf, n.Texto("UF_CLIENTE"));
  Imp(rd, f.hora, n.Texto("HORA_SAIDA"));
  // Person type "E" gets "ISENTO" whatever registration is stored.
  Imp(rd, f.inscricao, tipo == "E" ? std::string("ISENTO") : n.Texto("INSCRICAO_ESTADUAL_CLIENTE"));
  if (f.numeroCanhoto.Usada())
    rd.ImpF(f.numeroCanhoto.l, f.numeroCanhoto.c, Mascara("000000", n.numero), {print::expandido});
}

// The amount in words in upper case, kept in the form's `extenso`.
std::string Extenso(NotaAtual& n) {
  // The form's component writes the words for the value it currently holds, so the value has to be
  // set before the text is read.
  n.f.Extenso1.Valor = n.Valor("VALOR_TOTAL");
  std::string t = n.f.Extenso1.Texto();
  t = print::ParaUtf8([&] {
    std::u32string u = print::ParaU32(t);
    for (char32_t& ch : u) {
      // Works on code points because the accented letters take more than one byte in UTF-8. Their
      // capitals lie 0x20 lower: "ê" (0xEA) becomes "Ê" (0xCA). The division sign, 0xF7, sits
      // inside that range without being a letter and is left as it is.
      if (ch >= U'a' && ch <= U'z') ch = ch - U'a' + U'A';
      else if (ch >= 0xE0 && ch <= 0xFE && ch != 0xF7) ch -= 0x20;
    }
    return u;
  }());
  n.f.extenso = t;
  return t;
}

// The query belongs to the form and is used again for each invoice, so it is closed before the new
// key is set and opened again.
void AbreFatura(NotaAtual& n) {
  db::Query& q = n.f.Q_Fatura;
  q.Close();
  q.ParamByName("sequencial_nota_saida").SetValue(n.nota.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value());
  q.Open();
}

// Gives the item query the text of `Q_Item_Nota_Frig` before setting the key. It stays open
// afterwards, because the freight type, the price list and the receipt read the same rows again;
// each of them starts with First.
void AbreItens(NotaAtual& n) {
  db::Query& q = n.f.Q_Item_Nota;
  q.Close();
  q.SQL().SetText(n.f.Q_Item_Nota_Frig.SQL().Text());
  q.ParamByName("SEQUENCIAL_NOTA_SAIDA").SetValue(n.nota.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value());
  q.Open();
}

using impressao::Campo;
using impressao::Numero;
using impressao::Nulo;

// A product row of the item area.
void LinhaProduto(NotaAtual& n, const Forma& f, int linha, bool suframa) {
  print::ImpressoraMatricial& rd = n.rd;
  const db::Query& i = n.f.Q_Item_Nota;
  const bool alinhaDireita = f.pesosAlinhados;  // continuous forms pad with AlinhaDireita
  // The continuous forms and the single-page forms pad through different helpers; the choice is
  // made once here for all the numeric columns of the row.
  auto direita = [&](const std::string& s, int w) { return alinhaDireita ? AlinhaDireita(s, w) : RetRec(s, w); };
  rd.Imp(linha, f.cCodigo, RetRec(Mascara("#######", Numero(i, "CODIGO_PRODUTO")), 7));
  rd.Imp(linha, f.cDescricao, Copia(Campo(i, "DESCRICAO"), 1, 40));
  const double quantidade = Numero(i, "QUANTIDADE");
  // A zero quantity leaves the column blank instead of printing a zero.
  if (quantidade != 0) rd.Imp(linha, f.cQuantidade, direita(Mascara("00#.###", quantidade), f.larguraQuantidade));
  if (f.cClassificacao) rd.Imp(linha, f.cClassificacao, Copia(Campo(i, "CODIGO_CLASSIFICACAO"), 1, 5));
  rd.Imp(linha, f.cSituacao, Campo(i, "CODIGO_SITUACAO_TRIBUTARIA"));
  rd.Imp(linha, f.cUnidade, Copia(Campo(i, "CODIGO_UNIDADE_MEDIDA"), 1, 3));
  // Without a separate invoicing unit the column shows the net weight. With one it repeats the
  // quantity, in a width of 8 or 7 that does not come from `larguraPeso`.
  if (Nulo(i, "CODIGO_UNIDADE_MEDIDA_FATURAM"))
    rd.Imp(linha, f.cPeso, direita(Mascara("#####.00", Numero(i, "PESO_LIQUIDO")), f.larguraPeso));
  else
    rd.Imp(linha, f.cPeso, direita(Mascara("00#.###", quantidade), f.pesosAlinhados ? 8 : 7));
  rd.Imp(linha, f.cUnitario, direita(Dinheiro(Numero(i, "VALOR_UNITARIO")), 10));
  rd.Imp(linha, f.cTotal, direita(Dinheiro(Numero(i, "TOTAL_ITEM")), 10));
  // The rate is left out for an invoice under SUFRAMA.
  if (!suframa) rd.Imp(linha, f.cIcms, Mascara("#0.0", Numero(i, "ALIQUOTA_ICMS")));
}

// A discount or seal-number row.
void LinhaTexto(NotaAtual& n, const Forma& f, int linha, int tamanhoDescricao) {
  const db::Query& i = n.f.Q_Item_Nota;
  n.rd.Imp(linha, f.cTextoDescricao, Copia(Campo(i, "DESCRICAO"), 1, tamanhoDescricao));
  // A zero or negative amount leaves the total column empty; the description is printed in either
  // case.
  if (Numero(i, "TOTAL_ITEM") > 0) {
    const std::string v = Dinheiro(Numero(i, "TOTAL_ITEM"));
    n.rd.Imp(linha, f.cTextoTotal, f.pesosAlinhados ? AlinhaDireita(v, 10) : RetRec(v, 10));
  }
}

// Picks the text of the fiscal observation query: the Marchant one when either check query holds a
// quantity above 0, else the MetodoC one. A check query that is closed or empty counts as no. The
// text is set before the parameter because the parameter belongs to the statement. The query is
// left open for the caller to walk.
void AbreObservacaoFiscal(NotaAtual& n) {
  TF_Nota_Faturada& f = n.f;
  f.Q_Observacao.Close();
  const bool marchant = (f.Q_VerificaMarchant.Active() && !f.Q_VerificaMarchant.IsEmpty() &&
                         f.Q_VerificaMarchant.FieldByName("QUANTIDADE").AsFloat() > 0) ||
                        (f.Q_VerificaDistribuicao.Active() && !f.Q_VerificaDistribuicao.IsEmpty() &&
                         f.Q_VerificaDistribuicao.FieldByName("QUANTIDADE").AsFloat() > 0);
  f.Q_Observacao.SQL().SetText(marchant ? f.Q_ObservacaoMarchant.SQL().Text() : f.Q_Observacao_MetodoC.SQL().Text());
  f.Q_Observacao.ParamByName("SEQUENCIAL_NOTA_SAIDA").SetValue(n.nota.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value());
  f.Q_Observacao.Open();
}

// Parameters and freight price of the session's current company.
void AbreParametrosFrete(NotaAtual& n, const std::string& tipoFrete) {
  TF_Nota_Faturada& f = n.f;
  f.Q_Parametros.Close();
  // The parameters follow the session's company, not the company stored in the invoice; the
  // freight below follows the invoice and the type passed in.
  f.Q_Parametros.ParamByName("codigo_empresa").SetValue(static_cast<double>(EmpresaAtual()));
  f.Q_Parametros.Open();
  f.Q_Frete.Close();
  f.Q_Frete.ParamByName("SEQUENCIAL_NOTA_SAIDA").SetValue(n.nota.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value());
  f.Q_Frete.ParamByName("tipo_frete").SetAsString(tipoFrete);
  f.Q_Frete.Open();
}

// Answers 0 when the parameters are closed or have no row. That value has an effect in both places
// that use it: the freight total is hidden unless the freight type is "1", and the tax summary is
// printed. AbreParametrosFrete must therefore run before Totais and ResumoImpostos.
double Parametro(NotaAtual& n, const char* coluna) {
  const db::Query& p = n.f.Q_Parametros;
  return p.Active() && !p.IsEmpty() ? Numero(p, coluna) : 0.0;
}

// Fills the two rows of total boxes, using the parameter and freight queries as
// AbreParametrosFrete left them. The plant forms get a fixed "0,00" in the two substitution boxes,
// even when the invoice stores other values.
void Totais(NotaAtual& n, const Forma& f, bool planta) {
  print::ImpressoraMatricial& rd = n.rd;
  rd.Imp(f.lTotais1, f.cTotais[0], Dinheiro(n.Valor("BASE_ICMS")));
  rd.Imp(f.lTotais1, f.cTotais[1], Dinheiro(n.Valor("IMPOSTO_ICMS")));
  rd.Imp(f.lTotais1, f.cTotais[2], planta ? "0,00" : Dinheiro(n.Valor("BASE_ICMS_SUBSTITUICAO")));
  rd.Imp(f.lTotais1, f.cTotais[3], planta ? "0,00" : Dinheiro(n.Valor("VALOR_ICMS_SUBSTITUICAO")));
  rd.Imp(f.lTotais1, f.cTotais[4], Dinheiro(n.Valor("TOTAL_PRODUTOS")));
  const db::Query& frete = n.f.Q_Frete;
  // A closed or empty freight query counts as not being type "1".
  const bool cif = frete.Active() && !frete.IsEmpty() && Campo(frete, "TIPO_FRETE") == "1";
  // With the parameter at 0 and another freight type, a freight of 150 is shown as "0,00"; type
  // "1" or a parameter other than 0 shows the real value. The invoice total below is printed as
  // stored either way.
  rd.Imp(f.lTotais2, f.cTotais2[0],
         Parametro(n, "IMPRIME_FRETE_NOTA") == 0 && !cif ? std::string("0,00") : Dinheiro(n.Valor("FRETE")));
  rd.Imp(f.lTotais2, f.cTotais2[1], "0,00");
  rd.Imp(f.lTotais2, f.cTotais2[2], Dinheiro(n.Valor("DESPESAS_ACESSORIAS")));
  rd.Imp(f.lTotais2, f.cTotais2[3], Dinheiro(n.Valor("VALOR_TOTAL_IPI")));
  rd.Imp(f.lTotais2, f.cTotais2[4], Dinheiro(n.Valor("VALOR_TOTAL")));
}

// Carrier, volumes, weights and order number. The positions are tested one by one, except the
// plate in the condensed font, which goes straight to `rd` and needs a real row.
void Transportadora(NotaAtual& n, const Forma& f) {
  print::ImpressoraMatricial& rd = n.rd;
  Imp(rd, f.transportadora, n.Texto("RAZAO_SOCIAL_TRANSPORTADORA"));
  Imp(rd, f.tipoFrete, n.Texto("TIPO_FRETE"));
  if (f.placaComp12)
    rd.ImpF(f.placa.l, f.placa.c, n.Texto("PLACA_VEICULO"), {print::comp12});
  else
    Imp(rd, f.placa, n.Texto("PLACA_VEICULO"));
  Imp(rd, f.cnpjTransp, n.Texto("CGC_TRANSPORTADORA"));
  Imp(rd, f.enderecoTransp, n.Texto("ENDERECO_TRANSPORTADORA"));
  Imp(rd, f.cidadeTransp, n.Texto("CIDADE_TRANSPORTADORA"));
  Imp(rd, f.ufTransp, n.Texto("UF_TRANSPORTADORA"));
  Imp(rd, f.inscricaoTransp, n.Texto("INSCRICAO_ESTADUAL_TRANSP"));
  // Zero volumes leave the box blank rather than showing "0".
  if (n.Valor("QUANTIDADE_VOLUMES") != 0) Imp(rd, f.volumes, n.Texto("QUANTIDADE_VOLUMES"));
  Imp(rd, f.especie, n.Texto("ESPECIE_VOLUMES"));
  Imp(rd, f.marca, n.Texto("MARCA"));
  const std::string bruto = Mascara("###.00", n.Valor("PESO_BRUTO"));
  const std::string liquido = Mascara("###.00", n.Valor("PESO_LIQUIDO"));
  Imp(rd, f.bruto, f.pesosAlinhados ? AlinhaDireita(bruto, 10) : bruto);
  Imp(rd, f.liquido, f.pesosAlinhados ? AlinhaDireita(liquido, 10) : liquido);
  Imp(rd, f.pedido, "Pedido No. - " + n.Texto("NUMERO_PEDIDO"));
}

// "MERCADORIA PRODUZIDA POR ..." of the grid row's company.
void Produtor(NotaAtual& n, const Forma& f, bool tovira) {
  // Reads the grid's query, not the invoice being composed, so the text depends on the row the
  // grid is on. A closed or empty grid, or a row without SIF, prints nothing.
  const db::Query& g = n.f.Q_Nota_Fiscal;
  if (!g.Active() || g.IsEmpty() || Nulo(g, "SIF")) return;
  const int empresa = static_cast<int>(Numero(g, "CODIGO_EMPRESA"));
  std::string nome = Campo(g, "RAZAO_SOCIAL_EMPRESA");
  // Companies 2 and 6 always print these fixed names in place of the registered one; company 9
  // does so only where the form asks for it. Other companies keep the name from the grid.
  if (empresa == 2) nome = "FRIGORIFICO BRISQUETA S/A";
  else if (empresa == 6) nome = "IND. COM. ALIM. SELVANTE LTDA";
  else if (empresa == 9 && tovira) nome = "TOVIRA IND. COM. ALIM. LTDA.";
  const std::string texto = "MERCADORIA PRODUZIDA POR " + nome + " SIF " + Campo(g, "SIF");
  if (!f.produtorEmFatias) {
    Imp(n.rd, f.produtor, texto);
    return;
  }
  const std::string junto = JuntaLinhas(texto);
  // The slices start at characters 1, 49 and 97 and go on successive rows. They hold 144
  // characters in all, and anything beyond is not printed. An empty slice writes nothing.
  for (int i = 0; i < 3; ++i) {
    const std::string fatia = Copia(junto, i * 48 + 1, 48);
    if (!fatia.empty()) n.rd.Imp(f.produtor.l + i, f.produtor.c, fatia);
  }
}

// One row per line of the tax summary, going down from `lResumo`. A PERCENTUAL_BASE other than 0
// drops the whole block before its query is opened.
void ResumoImpostos(NotaAtual& n, const Forma& f) {
  if (Parametro(n, "PERCENTUAL_BASE") != 0) return;
  db::Query& q = n.f.Q_Resumo;
  q.Close();
  q.ParamByName("SEQUENCIAL_NOTA_SAIDA").SetValue(n.nota.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value());
  q.Open();
  int linha = f.lResumo;
  for (q.First(); !q.Eof(); q.Next(), ++linha) {
    n.rd.Imp(linha, f.cResumo[0], RetRec(Campo(q, "NATUREZA_OPERACAO"), 7));
    n.rd.Imp(linha, f.cResumo[1], RetRec(Mascara("#,###,##0.00", Numero(q, "BASE")), 12));
    n.rd.Imp(linha, f.cResumo[2], AlinhaEsquerda(Campo(q, "OBSERVACAO"), f.larguraObsResumo));
    n.rd.Imp(linha, f.cResumo[3], RetRec(Mascara("#,###,##0.00", Numero(q, "IMPOSTO")), 12));
    n.rd.Imp(linha, f.cResumo[4], Mascara("##0.00", Numero(q, "ALIQUOTA")));
  }
}

// Products whose fiscal price is above their unit price, in columns.
void PautaFiscal(NotaAtual& n, const Forma& f) {
  // The forms without the list have both rows at 0 and leave here, before any query runs.
  if (f.pautaUltima <= f.pautaCabecalho) return;
  db::Connection& c = DataModule_Library->Database1.Session();
  // Read once per invoice and then used for all its items; the table comes from the configuration,
  // not from the invoice.
  const db::Value tabela = c.QueryValue(std::string("SELECT ") + f.prg + " C.tabela_pauta  " + "  FROM talvo.config_talvo C");
  db::Query& i = n.f.Q_Item_Nota;
  db::Query& pauta = n.f.Q_VerificaPauta;
  int linha = f.pautaCabecalho, cCodigo = f.pautaCodigo, cPreco = f.pautaPreco, produtos = 0;
  bool titulo = false;
  for (i.First(); !i.Eof(); i.Next()) {
    pauta.Close();
    pauta.ParamByName("sequencial_produto").SetValue(i.FieldByName("SEQUENCIAL_PRODUTO").Value());
    pauta.ParamByName("sequencial_tabela_preco").SetValue(tabela);
    pauta.Open();
    // A product is listed only when its price in the table is strictly above the unit price; an
    // equal price or no price at all skips it.
    if (pauta.IsEmpty() || pauta.FieldByName("PRECO").AsFloat() <= Numero(i, "VALOR_UNITARIO")) continue;
    ++produtos;
    // The list stops at twelve products; later ones are still looked up but print nothing.
    if (produtos > 12 || linha >= f.pautaUltima) continue;
    // True at the start and again after each return to the top, so each column gets its heading.
    // The title belongs to the whole list, and `titulo` keeps it to one printing.
    if (linha == f.pautaCabecalho) {
      n.rd.Imp(f.pautaCabecalho, cCodigo, "Produto   Valor Pauta");
      if (!titulo) n.rd.Imp(f.pautaTitulo.l, f.pautaTitulo.c, "Pauta Fiscal:");
      titulo = true;
    }
    ++linha;
    n.rd.Imp(linha, cCodigo, RetRec(Mascara("#######", Numero(i, "CODIGO_PRODUTO")), 7));
    n.rd.Imp(linha, cPreco, RetRec(Mascara("#,###,##0.00", pauta.FieldByName("PRECO").AsFloat()), 12));
    // On the Selbra form rows 58 to 61 take four products. The fifth finds the row back at 57,
    // prints a new heading 27 columns to the right, at column 32, and goes on row 58; twelve
    // products fill three columns.
    if (linha == f.pautaUltima) {
      linha = f.pautaRetorno;
      cCodigo += f.pautaPasso;
      cPreco += f.pautaPasso;
    }
  }
}

// The distinct classifications of the invoice's products, ordered by code, each as the code, a
// hyphen and the NCM. Products sharing a classification give one entry. The placement, and any
// limit on how many are shown, is left to the caller.
std::vector<std::string> Classificacoes(NotaAtual& n, const Forma& f) {
  db::Query q(&DataModule_Library->Database1);
  q.SQL().SetText(std::string(" SELECT ") + f.prg +
                  " DISTINCT CF.Codigo_Classificacao Codigo_Classificacao, "
                  "        CF.CODIGO_NCM Classificacao_Fiscal "
                  "   FROM Talvo_Fis.Classificacao_Fiscal CF, "
                  "        TALVO_VEN.PRODUTO P, "
                  "        TALVO_VEN.ITEM_SAIDA_PRODUTO NS "
                  "  WHERE CF.Id_Classificacao_Fiscal          = P.Id_Classificacao_Fiscal "
                  "    AND P.Sequencial_Produto                = NS.Sequencial_Produto "
                  "    AND NS.SEQUENCIAL_NOTA_SAIDA            = :SEQ_NOTA "
                  "  ORDER BY 1, 2");
  q.ParamByName("SEQ_NOTA").SetValue(n.nota.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value());
  q.Open();
  std::vector<std::string> out;
  for (; !q.Eof(); q.Next()) out.push_back(Campo(q, "CODIGO_CLASSIFICACAO") + "-" + Campo(q, "CLASSIFICACAO_FISCAL"));
  return out;
}

// Finds the driver through the invoice's ROMANEIO. Both tables must match, so an invoice without
// one, or a driver missing from FUNCIONARIO, prints nothing. The label counts towards the width at
// which the text is cut.
void Motorista(NotaAtual& n, const Forma& f) {
  db::Query q(&DataModule_Library->Database1);
  q.SQL().SetText(std::string(" SELECT ") + f.prg +
                  " R.SEQUENCIAL_ROMANEIO, "
                  "        R.CODIGO_MOTORISTA, F.NOME NOME_MOTORISTA "
                  "   FROM TALVO_VEN.ROMANEIO R, "
                  "        TALVO_RH.FUNCIONARIO F"
                  "  WHERE R.CODIGO_MOTORISTA     = F.CODIGO_FUNCIONARIO "
                  "    AND R.SEQUENCIAL_ROMANEIO  = :SEQUENCIAL_ROMANEIO ");
  q.ParamByName("SEQUENCIAL_ROMANEIO").SetValue(n.nota.FieldByName("SEQUENCIAL_ROMANEIO").Value());
  q.Open();
  if (!q.IsEmpty())
    n.rd.Imp(f.motorista.l, f.motorista.c, Copia("Motorista: " + Campo(q, "NOME_MOTORISTA"), 1, f.larguraMotorista));
}

// The width cuts the label and the name together, which keeps a long name out of the total: in the
// plant forms 52 characters from column 36 end before column 90. The emission date and the number
// are printed only where the form gives them a column.
void Canhoto(NotaAtual& n, const Forma& f) {
  print::ImpressoraMatricial& rd = n.rd;
  if (f.cCanhotoEmissao) rd.Imp(f.lCanhoto, f.cCanhotoEmissao, n.Data("DATA_EMISSAO"));
  rd.Imp(f.lCanhoto, f.cCanhotoCliente, Copia("Cliente: " + n.Texto("NOME_CLIENTE"), 1, f.larguraCanhoto));
  rd.Imp(f.lCanhoto, f.cCanhotoTotal, "Valor Total: " + Dinheiro(n.Valor("VALOR_TOTAL")));
  if (f.cCanhotoNumero) rd.ImpF(f.lCanhoto, f.cCanhotoNumero, Mascara("000000", n.numero), {print::expandido});
}

// The receipt below the stub, at fixed positions that do not come from the form's table. It walks
// the item query again, so AbreItens must have run for this invoice.
void Recibo(NotaAtual& n) {
  print::ImpressoraMatricial& rd = n.rd;
  rd.Imp(70, 11, Copia(n.Texto("NOME_CLIENTE"), 1, 52));
  rd.Imp(70, 75, Copia(n.Texto("SEQUENCIAL_ROMANEIO") + "/" + Mascara("000000", n.numero), 1, 52));
  rd.Imp(70, 114, n.Data("DATA_EMISSAO"));
  db::Query& i = n.f.Q_Item_Nota;
  int linha = 71;
  for (i.First(); !i.Eof(); i.Next()) {
    // The row advances before the test, so a text row leaves a blank line: product, text, product
    // print on rows 72 and 74.
    ++linha;
    if (Nulo(i, "CODIGO_PRODUTO")) continue;
    rd.Imp(linha, 9, RetRec(Mascara("#######", Numero(i, "CODIGO_PRODUTO")), 7));
    rd.Imp(linha, 17, Copia(Campo(i, "DESCRICAO"), 1, 70));
    rd.Imp(linha, 101, RetRec(Mascara("#####.00", Numero(i, "PESO_LIQUIDO")), 7));
    rd.Imp(linha, 108, RetRec(Dinheiro(Numero(i, "VALOR_UNITARIO")), 10));
    rd.Imp(linha, 122, RetRec(Dinheiro(Numero(i, "TOTAL_ITEM")), 10));
  }
}

// The freight type of the item query's last row; its text rows carry the invoice's.
std::string UltimoTipoFrete(db::Query& i) {
  // No rows give an empty type. The query is left at its end, so whoever reads the items
  // afterwards has to call First again.
  std::string tipo;
  for (i.First(); !i.Eof(); i.Next()) tipo = Campo(i, "TIPO_FRETE");
  return tipo;
}

// --- the single-page forms --------------------------------------------------------------

void CompoeFolhaUnica(NotaAtual& n, const Forma& f) {
  // Composes the whole invoice on one page. The order matters: the item query is opened before the
  // freight type is taken from it, and the parameters are opened before the totals and the tax
  // summary read them.
  print::ImpressoraMatricial& rd = n.rd;
  Cabecalho(n, f);
  const bool suframa = SuframaValida(n);

  // Amount in words (Vessaro form): up to three rows of 80.
  int linhaTitulo = f.extenso.l;
  if (f.extenso.Usada()) {
    const std::string texto = Extenso(n);
    for (int i = 0; i < 3; ++i) {
      // Cut first and stripped of accents after, so the slices are taken from the text as kept in
      // the form.
      const std::string fatia = RemoveAcentosSimbolos(Copia(texto, i * 80 + 1, 80));
      if (fatia.empty()) continue;
      rd.Imp(f.extenso.l + i, f.extenso.c, fatia);
      linhaTitulo = f.extenso.l + i;
    }
  }

  AbreFatura(n);
  db::Query& fat = n.f.Q_Fatura;
  int t = 0;
  for (fat.First(); !fat.Eof() && t < f.maxTitulos; fat.Next(), ++t) {
    const std::vector<int>& p = f.titulos.size() == 1 ? f.titulos[0] : f.titulos[static_cast<size_t>(t)];
    // With row 0 the titles go down one row each from the end of the words; otherwise the table
    // gives the row.
    const int linha = p[0] == 0 ? linhaTitulo + t : p[0];
    rd.Imp(linha, p[1], n.NumeroTitulo(Campo(fat, "NUMERO_TITULO")));
    rd.Imp(linha, p[2], fat.FieldByName("DATA_VENCIMENTO").IsNull()
                            ? std::string()
                            : db::FormatDateTime("dd/mm/yyyy", fat.FieldByName("DATA_VENCIMENTO").AsDateTime()));
    rd.Imp(linha, p[3], AlinhaDireita(Dinheiro(Numero(fat, "VALOR")), 10));
  }

  AbreItens(n);
  db::Query& i = n.f.Q_Item_Nota;
  int linha = f.linhaItens, contador = 0;
  for (i.First(); !i.Eof(); i.Next()) {
    ++linha;
    ++contador;
    // Three kinds of row: a product when there is a product code, a short text when there is
    // neither code nor body observation, and a body observation otherwise.
    if (!Nulo(i, "CODIGO_PRODUTO")) {
      LinhaProduto(n, f, linha, suframa);
    } else if (Nulo(i, "OBSERVACAO_CORPO")) {
      LinhaTexto(n, f, linha, 50);
    } else {
      ImprimeTextoLinhas(rd, linha, contador, Campo(i, "OBSERVACAO_CORPO"), f.cObservacao);
      if (Numero(i, "DESCONTO_SUFRAMA") != 0)
        rd.Imp(linha, f.cTextoTotal, RetRec(Dinheiro(Numero(i, "DESCONTO_SUFRAMA")), 10));
    }
  }
  ++linha;

  AbreObservacaoFiscal(n);
  for (db::Query& o = n.f.Q_Observacao; !o.Eof(); o.Next())
    ImprimeTextoEmBlocos(rd, linha, contador, Campo(o, "OBSERVACAO"), f.blocoObservacao, f.cObservacaoFiscal);

  // The blank row before the freight line is taken only while the count is below 19, when there is
  // still room for it.
  if (contador < 19) ++linha;
  if (n.Valor("FRETE") > 0) {
    ++contador;
    rd.Imp(linha, f.cObservacao, kFrete + Mascara("#,###,##0.00", n.Valor("FRETE")));
  }
  // Twenty rows pass and twenty-one are refused. The check waits until here because the freight
  // line counts too.
  if (contador > 20) Recusa(kExcesso);

  // Walks the items to their end for the freight type; it has to come before the totals, which
  // read both queries opened here.
  AbreParametrosFrete(n, UltimoTipoFrete(i));
  Totais(n, f, f.planta);
  Transportadora(n, f);
  Produtor(n, f, false);
  // A SUFRAMA registration takes the place of the tax summary and the price list. A customer
  // without a state gets none of the three.
  if (suframa) {
    Imp(rd, f.suframa, "CADASTRO SUFRAMA Nº " + n.Texto("SUFRAMA"));
  } else if (!n.Texto("UF_CLIENTE").empty()) {
    ResumoImpostos(n, f);
    PautaFiscal(n, f);
  }
  const std::vector<std::string> classificacoes = Classificacoes(n, f);
  // The first four go on the first row and the next four on the second: the sixth, index 5, lands
  // on `lClassif2` at the second column. Any beyond eight are not printed.
  for (size_t k = 0; k < classificacoes.size() && k < 8; ++k)
    rd.Imp(k < 4 ? f.lClassif1 : f.lClassif2, f.cClassif[k % 4], classificacoes[k]);
  Motorista(n, f);
  Canhoto(n, f);
  if (f.recibo) Recibo(n);
}

// --- the continuous forms -----------------------------------------------------------------

struct EstadoContinuo {
  // `linha` is the row last used and `linhasPagina` the item rows taken on the current page.
  // `transportado` runs through all pages and is not reset at a break.
  int linha = 0, linhasPagina = 0, linhasTotal = 0;
  double transportado = 0;
};

// Composes one invoice over as many pages as its item area needs. The lambdas share the state `e`:
// proximaLinha claims a row before it is printed and breaks the page when the area is full. The
// totals, carrier and stub are printed once, after the last item row, so they land on the last
// page; the earlier pages get asterisks in those boxes.
void CompoeContinua(NotaAtual& n, const Continua& c, const std::string& ufEmpresa) {
  print::ImpressoraMatricial& rd = n.rd;
  const Forma& f = c.f;
  EstadoContinuo e;
  auto cabecalho = [&] {
    Cabecalho(n, f);
    e.linha = c.linhaCabecalho;
    e.linhasPagina = 0;
  };
  auto anulaTotais = [&] {
    for (int k = 0; k < c.nAnulados; ++k) rd.Imp(c.anulados[k].l, c.anulados[k].c, "********");
    rd.Imp(c.asterisco.l, c.asterisco.c, "*");
    rd.Imp(c.asteriscos.l, c.asteriscos.c, "**");
  };
  // With a limit of 25, the claim of a 26th row breaks the page: the carried total takes that row,
  // and the new page opens with the same amount. The row that caused the break follows under it.
  auto verificaQuebra = [&] {
    if (e.linhasPagina <= c.limite) return;
    rd.Imp(e.linha, 10, "A TRANSPORTAR....           " + Mascara("##,###,##0.00", e.transportado));
    anulaTotais();
    rd.Novapagina();
    cabecalho();
    ++e.linha;
    rd.Imp(e.linha, 10, "DE TRANSPORTE....           " + Mascara("##,###,##0.00", e.transportado));
    // The carried total and the row about to be printed are both counted already, so the new page
    // breaks at the same row as the first one.
    e.linhasPagina = 2;
    ++e.linha;
  };
  // A line of the item area: its row, after the page-break check.
  auto proximaLinha = [&] {
    ++e.linha;
    ++e.linhasPagina;
    ++e.linhasTotal;
    verificaQuebra();
  };

  cabecalho();
  const bool suframa = SuframaValida(n);

  if (c.lExtenso) {
    std::string texto = Extenso(n);
    int linha = c.lExtenso - 1;
    // Takes 80 characters per row, from `lExtenso` down, until only blanks are left.
    while (!RetiraEspacos(texto).empty()) {
      ++linha;
      rd.Imp(linha, f.extenso.c, RemoveAcentosSimbolos(Copia(texto, 1, 80)));
      texto = Copia(texto, 81, Comprimento(texto));
    }
  }

  AbreFatura(n);
  db::Query& fat = n.f.Q_Fatura;
  int t = 0;
  for (fat.First(); !fat.Eof() && t < f.maxTitulos; fat.Next(), ++t) {
    const std::string numero = n.NumeroTitulo(Campo(fat, "NUMERO_TITULO"));
    const std::string vencimento = fat.FieldByName("DATA_VENCIMENTO").IsNull()
                                       ? std::string()
                                       : db::FormatDateTime("dd/mm/yyyy", fat.FieldByName("DATA_VENCIMENTO").AsDateTime());
    const std::string valor = AlinhaDireita(Dinheiro(Numero(fat, "VALOR")), 10);
    if (c.lTitulo1) {
      const int linha = c.lTitulo1 + t;
      // The row limit stops the titles before they enter the item area, even if `maxTitulos`
      // allows more.
      if (linha > c.lTituloMax) break;
      rd.Imp(linha, 107, numero);
      rd.Imp(linha, 130, vencimento);
      rd.Imp(linha, 149, valor);
    } else if (t < 4) {  // Talpeda: two columns of titles
      rd.Imp(22 + t, 22, numero);
      rd.Imp(22 + t, 34, vencimento);
      rd.Imp(22 + t, 50, valor);
    } else {
      // The fifth title starts the right column on row 22; the sixth goes on row 23.
      rd.Imp(22 + t - 4, 60, numero);
      rd.Imp(22 + t - 4, 75, vencimento);
      rd.Imp(22 + t - 4, 85, valor);
    }
  }

  AbreItens(n);
  db::Query& i = n.f.Q_Item_Nota;
  for (i.First(); !i.Eof(); i.Next()) {
    // Claimed before the kind of row is known, because any of the three may need a new page first.
    proximaLinha();
    if (!Nulo(i, "CODIGO_PRODUTO")) {
      LinhaProduto(n, f, e.linha, suframa);
      // Added after the row is printed: a break made while claiming this row carries only the rows
      // before it.
      e.transportado += Numero(i, "TOTAL_ITEM");
    } else if (Nulo(i, "OBSERVACAO_CORPO")) {
      LinhaTexto(n, f, e.linha, 50);
      e.transportado += Numero(i, "TOTAL_ITEM");
    } else {
      int contador = 0;
      // Runs the same page check as proximaLinha but leaves `e.linha` alone, since the row is in
      // the hands of the text routine. The local `contador` serves that call only; the page count
      // is kept in `e`.
      ImprimeTextoLinhas(rd, e.linha, contador, Campo(i, "OBSERVACAO_CORPO"), f.cObservacao, [&] {
        ++e.linhasPagina;
        ++e.linhasTotal;
        verificaQuebra();
      });
      if (Numero(i, "DESCONTO_SUFRAMA") != 0)
        rd.Imp(e.linha, f.cTextoTotal, AlinhaDireita(Dinheiro(Numero(i, "DESCONTO_SUFRAMA")), 10));
    }
  }

  AbreObservacaoFiscal(n);
  for (db::Query& o = n.f.Q_Observacao; !o.Eof(); o.Next()) {
    const std::string texto = JuntaLinhas(Campo(o, "OBSERVACAO"));
    // An observation of 300 characters takes three rows, starting at characters 1, 144 and 287.
    // Each row is claimed separately, so the text may go on to the next page; an empty observation
    // takes no row.
    for (int k = 1; k <= Comprimento(texto); k += 143) {
      proximaLinha();
      rd.Imp(e.linha, f.cObservacaoFiscal, Copia(texto, k, 143));
    }
  }

  if (c.freteLinha && n.Valor("FRETE") > 0) {
    const double frete = n.Valor("FRETE");
    // `ufEmpresa` is filled only for forms with `freteMS`, and comes from the company of the
    // grid's row. For "MS" the freight's own tax is spelled out in place of the usual sentence.
    if (c.freteMS && ufEmpresa == "MS") {
      // The rate below comes from the freight query, so it is opened here ahead of its usual
      // place.
      AbreParametrosFrete(n, UltimoTipoFrete(i));
      const double aliquota = n.f.Q_Frete.IsEmpty() ? 0 : Numero(n.f.Q_Frete, "ALIQUOTA_ICMS");
      proximaLinha();
      rd.Imp(e.linha, 11, "Base Cálculo FRETE:");
      rd.Imp(e.linha, 30, AlinhaDireita(Mascara("#,###,##0.00", frete), 9));
      rd.Imp(e.linha, 42, "Valor ICMS Frete:");
      // A freight of 500.00 at a rate of 12 gives 60.00, rounded to two decimals before it is
      // formatted.
      rd.Imp(e.linha, 58, AlinhaDireita(Mascara("##,##0.00", db::DecimalRound(frete * aliquota / 100, 2)), 9));
      rd.Imp(e.linha, 67, " Aliq:");
      rd.Imp(e.linha, 74, Mascara("##0.00", aliquota));
    } else {
      proximaLinha();
      rd.Imp(e.linha, 11, kFrete + Mascara("#,###,##0.00", frete));
    }
  }

  // Needed on all paths, since the totals read these queries even when no freight line was
  // printed.
  AbreParametrosFrete(n, UltimoTipoFrete(i));
  Totais(n, f, false);
  Transportadora(n, f);
  Produtor(n, f, c.tovira);
  if (suframa) {
    Imp(rd, f.suframa, "CADASTRO SUFRAMA Nº " + n.Texto("SUFRAMA"));
  } else if (!n.Texto("UF_CLIENTE").empty()) {
    ResumoImpostos(n, f);
  }
  Motorista(n, f);
  Canhoto(n, f);
  if (!suframa && !n.Texto("UF_CLIENTE").empty()) PautaFiscal(n, f);

  const std::vector<std::string> classificacoes = Classificacoes(n, f);
  int linha = c.lClassif, k = 0;
  for (const std::string& cl : classificacoes) {
    if (c.classifEmColunas) {
      // The fifth entry goes back to the first column, one row down; there is no limit of eight
      // here.
      if (k == 4) {
        k = 0;
        ++linha;
      }
      rd.Imp(linha, f.cClassif[k++], cl);
    } else {
      rd.Imp(linha++, 3, cl);
    }
  }
  if (c.numeroMorvilo.Usada()) rd.Imp(c.numeroMorvilo.l, c.numeroMorvilo.c, Mascara("000000", n.numero));
}

// --- the company dispatch and the main routines ------------------------------------------------

using Layout = void (*)(void*);

// The grid row's company picks the plant's own layout for the whole selection.
bool DespachaPlanta(void* formulario, std::string* ufEmpresa) {
  // Answers false when the caller should go on with its own form. For a plant's company it prints
  // the plant's form and then leaves through ui::Abort, so that the caller's form does not print
  // as well.
  TF_Nota_Faturada& f = FormDoArgumento(formulario);
  db::Connection& c = DataModule_Library->Database1.Session();
  // A closed or empty grid gives a null key, which matches no invoice; the company stays 0 and no
  // plant is chosen.
  const db::Value chave = f.Q_Nota_Fiscal.Active() && !f.Q_Nota_Fiscal.IsEmpty()
                              ? f.Q_Nota_Fiscal.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value()
                              : db::Value();
  int empresa = 0;
  // The state is fetched together with the company only when the caller asks for it; the others
  // need a single value.
  if (ufEmpresa) {
    db::Query q(&DataModule_Library->Database1);
    q.SQL().SetText(
        " SELECT /*PRG#6197*/ ns.codigo_empresa, e.uf"
        "   FROM talvo_mat.nota_saida ns,"
        "        talvo_fis.empresa e"
        "  WHERE ns.sequencial_nota_saida = :nota_saida"
        "   and  e.codigo_empresa = ns.codigo_empresa");
    q.ParamByName("nota_saida").SetValue(chave);
    q.Open();
    if (!q.IsEmpty()) {
      empresa = static_cast<int>(q.Fields(0).AsInteger());
      *ufEmpresa = q.Fields(1).AsString();
    }
  } else {
    const db::Value v = c.QueryValue(
        " SELECT /*PRG#6197*/ codigo_empresa"
        "   FROM talvo_mat.nota_saida"
        "  WHERE sequencial_nota_saida = :nota_saida",
        {{"nota_saida", chave}});
    empresa = v.IsNull() ? 0 : static_cast<int>(v.AsInteger());
  }
  // Company 4 goes to Selbra and 5 to Dunqui. Those two routines print directly and must not call
  // this dispatch themselves, or they would come back here without end.
  Layout planta = empresa == 4 ? &ImprimeNotaSaidaVessaroSelbra : empresa == 5 ? &ImprimeNotaSaidaVessaroDunqui : nullptr;
  if (!planta) return false;
  planta(formulario);
  ui::Abort();
}

// Describes the job to the common frame: the form's printer, its page size, and the routine the
// frame calls for an invoice. The line spacing and font are the same for all forms; size and
// numbering mark come from the table.
Moldura MolduraDe(const Forma& forma, std::function<void(NotaAtual&)> compoe) {
  Moldura m;
  m.impressora = &TF_Nota_Faturada::RDprint;
  m.linhas = forma.linhas;
  m.colunas = forma.colunas;
  m.lpp = print::TamanhoLPP::Oito;
  m.fonte = print::FonteTamanho::S20cpp;
  m.marcaPrograma = forma.marcaNumeracao;
  m.compoe = std::move(compoe);
  return m;
}

void FolhaUnica(void* formulario, const Forma& forma) {
  // The lambda holds the form by reference, so the form has to outlive the printing; the callers
  // pass static tables.
  ImprimeNotas(FormDoArgumento(formulario), MolduraDe(forma, [&forma](NotaAtual& n) { CompoeFolhaUnica(n, forma); }));
}

void FormaContinua(void* formulario, const Continua& c) {
  // Also held by reference in the lambda below, so the frame has to finish composing before this
  // routine returns.
  std::string uf;
  if (DespachaPlanta(formulario, c.freteMS ? &uf : nullptr)) return;
  ImprimeNotas(FormDoArgumento(formulario),
               MolduraDe(c.f, [&c, &uf](NotaAtual& n) { CompoeContinua(n, c, uf); }));
}

}  // namespace

void ImprimeNotaSaidaVessaro(void* formulario) {
  if (DespachaPlanta(formulario, nullptr)) return;
  // Built at the first call and used again for later jobs, so composing must not change it. The
  // dispatch comes first: a selection of a plant's company never reaches this form.
  static const Forma forma = Vessaro();
  FolhaUnica(formulario, forma);
}

void ImprimeNotaSaidaVessaroSelbra(void* formulario) {
  static const Forma forma = Selbra();
  FolhaUnica(formulario, forma);
}

void ImprimeNotaSaidaVessaroDunqui(void* formulario) {
  static const Forma forma = Dunqui();
  FolhaUnica(formulario, forma);
}

void ImprimeNotaSaidaVessaroContinuo(void* formulario) {
  static const Continua c = Continuo();
  FormaContinua(formulario, c);
}

void ImprimeNotaSaidaVessaroTalpeda(void* formulario) {
  static const Continua c = Talpeda();
  FormaContinua(formulario, c);
}

void ImprimeNotaSaidaVessaroMorvilo(void* formulario) {
  static const Continua c = Morvilo();
  FormaContinua(formulario, c);
}

// Ties each routine name to its function as an outgoing-invoice layout. The name is a separate
// text, so renaming a function does not change the name it is registered under. The Solamira
// layout is registered here too, along with the six forms above.
void RegistraLayoutsNotaSaida() {
  const std::pair<const char*, LayoutImpressao> layouts[] = {
      {"ImprimeNotaSaidaVessaro", &ImprimeNotaSaidaVessaro},
      {"ImprimeNotaSaidaVessaroSelbra", &ImprimeNotaSaidaVessaroSelbra},
      {"ImprimeNotaSaidaVessaroDunqui", &ImprimeNotaSaidaVessaroDunqui},
      {"ImprimeNotaSaidaVessaroContinuo", &ImprimeNotaSaidaVessaroContinuo},
      {"ImprimeNotaSaidaVessaroTalpeda", &ImprimeNotaSaidaVessaroTalpeda},
      {"ImprimeNotaSaidaVessaroMorvilo", &ImprimeNotaSaidaVessaroMorvilo},
      {"ImprimeNotaSaidaSolamira", &ImprimeNotaSaidaSolamira},
  };
  for (const auto& [rotina, layout] : layouts) RegistraLayoutImpressao(rotina, TipoImpressao::NotaSaida, layout);
}
