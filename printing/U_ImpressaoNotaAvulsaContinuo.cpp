// The continuous forms as tables of one routine on the family module and the
// kit's continued pages.
#include "printing/U_ImpressaoNotaAvulsaContinuo.h"

#include <array>
#include <vector>

#include "foundation/LayoutsImpressao.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO_Texto.h"
#include "foundation/U_Utilitarios.h"
#include "platform/db/FormatFloat.h"
#include "printing/ExecucaoImpressao.h"
#include "printing/PaginasContinuadas.h"
#include "printing/U_ImpressaoNotaAvulsa.h"
#include "printing/U_ImpressaoNotaSaida.h"

using namespace nota_saida;
using nota_avulsa::NotaAvulsa;

namespace {

// Prints four invoice forms with one set of routines, the differences between them being data in a
// Forma. Continuo fills the base form, and Talpeda, Morvilo and Fenzolas copy it and override what
// differs. LayoutDa wraps a Forma into the layout that nota_avulsa::Imprime takes, whose compose
// callback leads to Compoe. From there the header, the amount in words and the titles go on the
// first page, the body runs over as many pages as it needs, and the totals close the last one. The
// invoice's data comes through the NotaAvulsa object that each step receives.
constexpr const char* kMoeda = "###,###,##0.00";
constexpr const char* kFrete = "VENDA SOB. CLAUSULA CIF. FRETE INCLUSO NO VALOR DA MERCADORIA......FRETE R$ ";

struct Pos {
  int l = 0, c = 0;
  bool Usada() const { return l > 0; }
};

// The text is a borrowed pointer; the tables in this file fill it with string literals, which live
// as long as the program.
struct Asterisco {
  int l, c;
  const char* texto;
};

// Selects which rule the function of the same name follows for the production statement.
enum class Declaracao { Planta, Morvilo, Sempre };

// The defaults are working values, not blanks: a form that says nothing about a column, a mask or
// a line gets the one written here. For the plain columns, and for the starting lines of the
// optional lists, 0 is what switches them off.
struct Forma {
  bool despacha = true;  // companies 4 and 5 go to the Selbra and Dunqui forms
  // header, on every page
  Pos xx, numero, canhoto, natureza, codigoNatureza, nome, documento, emissao, saida, endereco, bairro, cep, cidade,
      fone, uf, hora, inscricao;
  print::Fontes fonteNumero{print::comp12};
  bool naturezaComp20 = false;
  int linhaCabecalho = 27;  // the body's first line follows it
  int limite = 25;          // body lines a page, "DE TRANSPORTE" included on a later one
  // first page
  Pos extenso;  // its first line; unused: not printed
  // Both ends are included: 21 to 24 gives room for four titles.
  int primeiraTitulo = 21, ultimaTitulo = 24;
  std::array<int, 3> cTitulos{107, 130, 149};
  // body
  int cCodigo = 2, cDescricao = 14, cQuantidade = 61, cClassificacao = 71, cSituacao = 79, cUnidade = 89,
      cPeso = 100, cUnitario = 120, cTotal = 140, cIcms = 153, cIpi = 157;  // 0: not printed
  const char* mascaraQuantidade = "00#.###";
  int cCorpo = 7, cIcmsNota = 14, cFrete = 11;  // cFrete 0: no freight text
  // last page
  int lTotais1 = 57, lTotais2 = 59;
  // The five columns pair by index with the five amounts that Inferior builds for each of the two
  // totals lines.
  std::array<int, 5> cTotais1{19, 50, 85, 115, 145}, cTotais2{19, 50, 85, 115, 145};
  Pos transportadora, tipoFrete, placa, cgcTransportadora, enderecoTransportadora, cidadeTransportadora,
      ufTransportadora, inscricaoTransportadora, volumes, especie, bruto, liquido;
  Declaracao declaracao = Declaracao::Planta;
  Pos lDeclaracao{71, 3};
  int primeiraAdicional = 72;
  int primeiraTributacao = 72;  // 0: no breakdown
  std::array<int, 5> cTributacao{87, 93, 110, 125, 143};
  int primeiraClassificacao = 76;  // 0: no list
  // The first column of the list and the number of entries side by side. Inferior divides by
  // porLinha, so it must not be 0.
  int cClassificacoes = 88, porLinha = 4;
  Pos cliente, valorTotal, numeroFinal;
  // What is printed over the totals, carrier and volume boxes of a page that continues. The
  // positions are not derived from the fields above, so a box that moves has to be moved here as
  // well.
  std::vector<Asterisco> asteriscos;
};

std::string Campo(db::Query& q, const char* c) {
  const db::Field& f = q.FieldByName(c);
  return f.IsNull() ? std::string() : f.AsString();
}
double Numero(db::Query& q, const char* c) {
  const db::Field& f = q.FieldByName(c);
  return f.IsNull() ? 0.0 : f.AsFloat();
}
std::string Data(db::Query& q, const char* c) {
  const db::Field& f = q.FieldByName(c);
  return f.IsNull() ? std::string() : db::FormatDateTime("dd/mm/yyyy", f.AsDateTime());
}

// An empty text counts as blank too, since nothing other than a space is found in it. Tabs and
// line breaks count as content, which is one reason the longer texts go through JuntaLinhas before
// they are cut.
bool EmBranco(const std::string& t) { return t.find_first_not_of(' ') == std::string::npos; }

// Lets the routines below print each optional field without asking whether the form has it.
void Imp(print::ImpressoraMatricial& rd, const Pos& p, const std::string& t) {
  if (p.Usada()) rd.Imp(p.l, p.c, t);
}

// Runs once from Compoe and again through the page callback for each continued page, so it may
// only print what belongs on all of them.
void Cabecalho(NotaAvulsa& n, const Forma& f) {
  print::ImpressoraMatricial& rd = n.rd;
  Imp(rd, f.xx, "XX");
  // This number, the one on the stub and the description in comp20 go straight to ImpF, past the
  // test for unused positions. Each form therefore has to give them a real line.
  rd.ImpF(f.numero.l, f.numero.c, n.NumeroImpresso(), f.fonteNumero);
  rd.ImpF(f.canhoto.l, f.canhoto.c, n.NumeroImpresso(), {print::comp12});
  if (f.naturezaComp20) rd.ImpF(f.natureza.l, f.natureza.c, n.DescricaoNatureza(), {print::comp20});
  else Imp(rd, f.natureza, n.DescricaoNatureza());
  Imp(rd, f.codigoNatureza, n.CodigoNatureza());
  Imp(rd, f.nome, n.Texto("NOME_CLIENTE"));
  Imp(rd, f.documento, n.Documento());
  Imp(rd, f.emissao, n.Data("DATA_EMISSAO"));
  Imp(rd, f.saida, n.Data("DATA_SAIDA"));
  Imp(rd, f.endereco, n.Texto("ENDERECO_CLIENTE"));
  Imp(rd, f.bairro, n.Texto("BAIRRO_CLIENTE"));
  Imp(rd, f.cep, n.Texto("CEP_CLIENTE"));
  Imp(rd, f.cidade, n.Texto("CIDADE_CLIENTE"));
  Imp(rd, f.fone, n.Texto("FONE_CLIENTE"));
  Imp(rd, f.uf, n.Texto("UF_CLIENTE"));
  Imp(rd, f.hora, n.Texto("HORA_SAIDA"));
  Imp(rd, f.inscricao, n.Inscricao());
}

void Extenso(NotaAvulsa& n, const Forma& f) {
  if (!f.extenso.Usada()) return;
  // Capitals by the form's rule: only the letters a to z.
  std::string texto = ValorPorExtenso(n.Valor("VALOR_TOTAL"));
  // Accented letters pass this loop unchanged, because the accents are taken out only later, from
  // each piece as it prints.
  for (char& ch : texto)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  int linha = f.extenso.l;
  // A blank piece is skipped without using up a line, so the amount shows no gap.
  for (const std::string& p : Pecas(texto, 80, 0))
    if (!EmBranco(p)) n.rd.Imp(linha++, f.extenso.c, RemoveAcentosSimbolos(p));
}

void Titulos(NotaAvulsa& n, const Forma& f) {
  int linha = f.primeiraTitulo;
  for (db::Query& t = n.Titulos(); !t.Eof() && linha <= f.ultimaTitulo; t.Next(), ++linha) {
    n.rd.Imp(linha, f.cTitulos[0], n.NumeroTitulo(Campo(t, "NUMERO_TITULO")));
    n.rd.Imp(linha, f.cTitulos[1], Data(t, "DATA_VENCIMENTO"));
    n.rd.Imp(linha, f.cTitulos[2], AlinhaDireita(Mascara(kMoeda, Numero(t, "VALOR")), 10));
  }
}

// The pieces of a text for as long as the rest is not blank.
std::vector<std::string> PecasNaoVazias(const std::string& texto, int largura) {
  std::vector<std::string> out;
  for (const std::string& p : Pecas(texto, largura, 0)) {
    // Ends at the first blank piece instead of skipping it. Blank text gives an empty list, so a
    // caller has to check before reading the first element.
    if (EmBranco(p)) break;
    out.push_back(p);
  }
  return out;
}

// Everything in the body asks PaginasContinuadas for its next line, be it an item, a remark or the
// freight text, so any of them can be the one that turns the page. The callbacks refer to locals
// of this function and are of use only while it runs.
void Corpo(NotaAvulsa& n, const Forma& f) {
  print::ImpressoraMatricial& rd = n.rd;
  const int primeira = f.linhaCabecalho + 1;
  impressao::Continuacao c;
  c.primeiraLinha = primeira, c.capacidade = f.limite;
  // Later pages start on the same line and hold as many lines as the first, which is why one
  // formula places the carried value for all pages.
  c.primeiraLinhaSeguinte = primeira, c.capacidadeSeguinte = f.limite;
  c.aTransportar = [&](int, double total) {
    // One line below the last body line: 28 + 25 = 53 on the base form, 24 + 32 = 56 on Fenzolas.
    rd.Imp(primeira + f.limite, 10, "A TRANSPORTAR....           " + Mascara("##,###,##0.00", total));
  };
  c.asteriscos = [&](int) {
    for (const Asterisco& a : f.asteriscos) rd.Imp(a.l, a.c, a.texto);
  };
  c.cabecalho = [&](int) { Cabecalho(n, f); };
  c.deTransporte = [&](int, int linha, double total) {
    rd.Imp(linha, 10, "DE TRANSPORTE....           " + Mascara("##,###,##0.00", total));
  };
  impressao::PaginasContinuadas paginas(&rd, c);
  // A column of 0 drops that figure for the form, as Morvilo does with the IPI rate and Fenzolas
  // with the weight.
  const auto coluna = [&](int linha, int col, const std::string& t) {
    if (col > 0) rd.Imp(linha, col, t);
  };
  for (db::Query& i = n.Itens(); !i.Eof(); i.Next()) {
    const int linha = paginas.ProximaLinha();
    const auto pecas = PecasNaoVazias(JuntaLinhas(RemoveAcentosSimbolos(Campo(i, "DESCRICAO"))), 45);
    coluna(linha, f.cCodigo, RetRec(Campo(i, "CODIGO_PRODUTO"), 8));
    // An item without a description still takes its line and prints its figures; only this column
    // stays empty.
    if (!pecas.empty()) coluna(linha, f.cDescricao, pecas[0]);
    coluna(linha, f.cQuantidade, AlinhaDireita(Mascara(f.mascaraQuantidade, Numero(i, "QUANTIDADE")), 8));
    coluna(linha, f.cClassificacao, Copia(Campo(i, "CODIGO_CLASSIFICACAO"), 1, 5));
    coluna(linha, f.cSituacao, Campo(i, "CODIGO_SITUACAO_TRIBUTARIA"));
    coluna(linha, f.cUnidade, Copia(Campo(i, "CODIGO_UNIDADE_MEDIDA"), 1, 3));
    coluna(linha, f.cPeso, AlinhaDireita(Mascara("#####.00", Numero(i, "PESO")), 10));
    coluna(linha, f.cUnitario, AlinhaDireita(Mascara("###,###,##0.0000", Numero(i, "VALOR_UNITARIO")), 10));
    coluna(linha, f.cTotal, AlinhaDireita(Mascara(kMoeda, Numero(i, "VALOR_TOTAL")), 10));
    coluna(linha, f.cIcms, Mascara("#0.0", Numero(i, "ICMS")));
    coluna(linha, f.cIpi, Mascara("#0.0", Numero(i, "IPI")));
    // A break inside the description carries this item's value too.
    paginas.Soma(Numero(i, "VALOR_TOTAL"));
    // Further pieces sit under the description, each on a line of its own. They bypass the column
    // test, so cDescricao must be above 0 on every form.
    for (size_t k = 1; k < pecas.size(); ++k) rd.Imp(paginas.ProximaLinha(), f.cDescricao, pecas[k]);
  }
  // The remarks follow the last item in a fixed order: the invoice's own text, the ICMS notes,
  // then the freight. From column 7, a piece of 150 characters ends at column 156 of the 165 the
  // page has.
  for (const auto& p : PecasNaoVazias(JuntaLinhas(n.Texto("OBSERVACOES_CORPO")), 150))
    rd.Imp(paginas.ProximaLinha(), f.cCorpo, p);
  for (const std::string& o : n.ObservacoesIcms())
    for (const auto& p : PecasNaoVazias(JuntaLinhas(o), 145)) rd.Imp(paginas.ProximaLinha(), f.cIcmsNota, p);
  // Freight of type 1 appears here as a sentence, while Inferior puts 0,00 in the freight box.
  // Type 2 does the opposite: the amount goes in the box and no sentence prints. A form with
  // cFrete at 0 never gets the sentence.
  if (f.cFrete > 0 && n.Texto("TIPO_FRETE") == "1" && n.Valor("FRETE") > 0)
    rd.Imp(paginas.ProximaLinha(), f.cFrete, kFrete + Mascara("#,###,##0.00", n.Valor("FRETE")));
}

// Returns an empty text when there is nothing to state. The function hides the enum of the same
// name in plain use, but Declaracao::Sempre still finds the enum, because a lookup before ::
// passes over functions.
std::string Declaracao(NotaAvulsa& n, const Forma& f) {
  const double empresa = n.Valor("CODIGO_EMPRESA");
  if (f.declaracao == Declaracao::Sempre)
    return "MERCADORIA PRODUZIDA POR " + n.Texto("RAZAO_SOCIAL_EMPRESA") + " SIF " + n.Texto("SIF");
  // This test comes ahead of the special case for company 9, so without a SIF that company gets no
  // statement either. The Sempre rule has already returned above and does not depend on it.
  if (empresa == 15 || n.Nulo("SIF")) return {};
  if (f.declaracao == Declaracao::Morvilo && empresa == 9)
    return "MERCADORIA PRODUZIDA POR TOVIRA. IND. COM. ALIM. LTDA. SIF " + n.Texto("SIF");
  return n.DeclaracaoProducao();
}

// Must run after Corpo, because it prints on the current page and the totals belong on the last
// one.
void Inferior(NotaAvulsa& n, const Forma& f) {
  print::ImpressoraMatricial& rd = n.rd;
  const auto moeda = [&](const char* c) { return Mascara(kMoeda, n.Valor(c)); };
  const std::string t1[] = {moeda("BASE_ICMS"), moeda("IMPOSTO_ICMS"), moeda("BASE_ICMS_SUBSTITUICAO"),
                            moeda("VALOR_ICMS_SUBSTITUICAO"), moeda("TOTAL_PRODUTOS")};
  // The freight box is filled for type 2 alone, and the second box is a literal zero.
  const std::string t2[] = {n.Texto("TIPO_FRETE") == "2" ? moeda("FRETE") : std::string("0,00"), "0,00",
                            moeda("DESPESAS_ACESSORIAS"), moeda("VALOR_TOTAL_IPI"), moeda("VALOR_TOTAL")};
  for (size_t i = 0; i < 5; ++i) {
    rd.Imp(f.lTotais1, f.cTotais1[i], t1[i]);
    rd.Imp(f.lTotais2, f.cTotais2[i], t2[i]);
  }
  Imp(rd, f.transportadora, n.Texto("RAZAO_SOCIAL_TRANSPORTADORA"));
  Imp(rd, f.tipoFrete, n.Texto("TIPO_FRETE"));
  // Goes to ImpF directly for the sake of its font, so it too needs a real position on each form.
  rd.ImpF(f.placa.l, f.placa.c, n.Texto("PLACA_VEICULO"), {print::comp12});
  Imp(rd, f.cgcTransportadora, n.Texto("CGC_TRANSPORTADORA"));
  Imp(rd, f.enderecoTransportadora, n.Texto("ENDERECO_TRANSPORTADORA"));
  Imp(rd, f.cidadeTransportadora, n.Texto("CIDADE_TRANSPORTADORA"));
  Imp(rd, f.ufTransportadora, n.Texto("UF_TRANSPORTADORA"));
  Imp(rd, f.inscricaoTransportadora, n.Texto("INSCRICAO_ESTADUAL_TRANSP"));
  Imp(rd, f.volumes, n.Texto("QUANTIDADE_VOLUMES"));
  Imp(rd, f.especie, n.Texto("ESPECIE_VOLUMES"));
  Imp(rd, f.bruto, AlinhaDireita(Mascara("###.00", n.Valor("PESO_BRUTO")), 10));
  Imp(rd, f.liquido, AlinhaDireita(Mascara("###.00", n.Valor("PESO_LIQUIDO")), 10));
  const std::string declaracao = Declaracao(n, f);
  if (!declaracao.empty()) Imp(rd, f.lDeclaracao, declaracao);
  if (!n.Nulo("OBSERVACOES_ADICIONAIS")) {
    int linha = f.primeiraAdicional;
    // The cut lines go down from primeiraAdicional, always from column 3, whatever the form.
    for (const auto& p : Pecas(JuntaLinhas(n.Texto("OBSERVACOES_ADICIONAIS")), 70, 2)) rd.Imp(linha++, 3, p);
  }
  // Prints a line for each row of the tax breakdown, downwards from this start. Fenzolas sets it
  // to 0 and has none.
  if (f.primeiraTributacao > 0) {
    int linha = f.primeiraTributacao;
    for (db::Query& t = n.Tributacao(); !t.Eof(); t.Next(), ++linha) {
      rd.Imp(linha, f.cTributacao[0], AlinhaDireita(Campo(t, "CODIGO_NATUREZA_OPERACAO"), 7));
      rd.Imp(linha, f.cTributacao[1], AlinhaDireita(Mascara("#,###,##0.00", Numero(t, "BASE_CALCULO")), 12));
      rd.Imp(linha, f.cTributacao[2], AlinhaEsquerda(Campo(t, "OBSERVACAO"), 22));
      rd.Imp(linha, f.cTributacao[3], AlinhaDireita(Mascara("#,###,##0.00", Numero(t, "IMPOSTO_DEBITADO")), 12));
      rd.Imp(linha, f.cTributacao[4], Mascara("##0.00", Numero(t, "ALIQUOTA")));
    }
  }
  if (f.primeiraClassificacao > 0) {
    const auto pares = n.Ncm();
    for (size_t i = 0; i < pares.size(); ++i)
      rd.Imp(f.primeiraClassificacao + static_cast<int>(i) / f.porLinha,
             f.cClassificacoes + 16 * (static_cast<int>(i) % f.porLinha), pares[i]);
  }
  // The cut applies to label and name together: "Cliente: " takes 9 of the 60 characters and
  // leaves 51 for the name. On the base form the text then ends at column 99, before the total at
  // 108.
  Imp(rd, f.cliente, Copia("Cliente: " + n.Texto("NOME_CLIENTE"), 1, 60));
  Imp(rd, f.valorTotal, "Valor Total: " + moeda("VALOR_TOTAL"));
  // Has a position on Morvilo only; the other forms leave it unused.
  Imp(rd, f.numeroFinal, n.NumeroImpresso());
}

// The amount in words and the titles must come before Corpo, which may leave the first page
// behind.
void Compoe(NotaAvulsa& n, const Forma& f) {
  Cabecalho(n, f);
  Extenso(n, f);
  Titulos(n, f);
  Corpo(n, f);
  Inferior(n, f);
}

nota_avulsa::Layout LayoutDa(const Forma& f) {
  nota_avulsa::Layout l;
  // 88 lines at eight to the inch make a page eleven inches long.
  l.pagina = {88, 165, print::TamanhoLPP::Oito, print::FonteTamanho::S20cpp, true};
  l.consultas.marcaPrograma = "/*PRG#7962*/";
  l.consultas.substituicaoComoValor = true;
  // The form is copied into the callback, so the layout does not depend on the lifetime of the
  // Forma it was built from.
  l.compoe = [f](NotaAvulsa& n) { Compoe(n, f); };
  return l;
}

// The other three forms start from a copy of this one. Changing a value here also changes it in
// each of them that does not set its own.
Forma Continuo() {
  Forma f;
  f.xx = {3, 103}, f.numero = {4, 149}, f.canhoto = {85, 149};
  f.natureza = {10, 3}, f.codigoNatureza = {10, 55};
  f.nome = {13, 3}, f.documento = {13, 104}, f.emissao = {13, 150};
  f.saida = {15, 150}, f.endereco = {15, 3}, f.bairro = {15, 90}, f.cep = {15, 119};
  f.cidade = {17, 3}, f.fone = {17, 66}, f.uf = {17, 95}, f.hora = {17, 150}, f.inscricao = {17, 103};
  f.extenso = {20, 17};
  f.transportadora = {63, 3}, f.tipoFrete = {63, 99}, f.placa = {63, 107}, f.cgcTransportadora = {63, 133};
  f.enderecoTransportadora = {65, 3}, f.cidadeTransportadora = {65, 96}, f.ufTransportadora = {65, 127},
  f.inscricaoTransportadora = {65, 130};
  f.volumes = {67, 11}, f.especie = {67, 23}, f.bruto = {67, 125}, f.liquido = {67, 149};
  f.cliente = {85, 40}, f.valorTotal = {85, 108};
  f.asteriscos = {{57, 19, "********"},  {57, 50, "********"},  {57, 85, "********"}, {57, 115, "********"},
                  {57, 145, "********"}, {59, 19, "********"},  {59, 50, "********"}, {59, 85, "********"},
                  {59, 115, "********"}, {59, 145, "********"}, {63, 3, "********"}, {63, 99, "*"},
                  {63, 107, "********"}, {63, 133, "********"}, {65, 3, "********"}, {65, 96, "********"},
                  {65, 126, "**"},       {65, 133, "********"}, {67, 5, "********"}, {67, 23, "********"},
                  {67, 128, "********"}, {67, 151, "********"}};
  return f;
}

Forma Talpeda() {
  Forma f = Continuo();
  f.xx = {3, 104}, f.numero = {1, 147}, f.canhoto = {81, 147};
  f.natureza = {9, 2}, f.naturezaComp20 = true, f.codigoNatureza = {9, 48};
  f.nome = {13, 3}, f.documento = {13, 104}, f.emissao = {13, 150};
  f.saida = {16, 150}, f.endereco = {16, 3}, f.bairro = {16, 90}, f.cep = {16, 119};
  f.cidade = {19, 3}, f.fone = {19, 66}, f.uf = {19, 95}, f.hora = {19, 150}, f.inscricao = {19, 103};
  f.limite = 24;
  // Needed because the copied base has a position here; clearing it makes Extenso return at once.
  f.extenso = {};
  f.primeiraTitulo = 22, f.ultimaTitulo = 25, f.cTitulos = {22, 34, 63};
  // The columns are closer together than on the base, while the pieces of the description keep
  // their 45 characters in Corpo: from column 10 they end at 54.
  f.cCodigo = 1, f.cDescricao = 10, f.cQuantidade = 53, f.cClassificacao = 64, f.cSituacao = 70, f.cUnidade = 75,
  f.cPeso = 79, f.cUnitario = 88, f.cTotal = 110, f.cIcms = 132, f.cIpi = 136;
  f.cIcmsNota = 10, f.cFrete = 0;
  f.lTotais1 = 53, f.lTotais2 = 56, f.cTotais1 = {18, 45, 80, 110, 145}, f.cTotais2 = {19, 45, 80, 110, 145};
  f.transportadora = {60, 3}, f.tipoFrete = {60, 92}, f.placa = {60, 98}, f.cgcTransportadora = {60, 133};
  f.enderecoTransportadora = {62, 3}, f.cidadeTransportadora = {62, 80}, f.ufTransportadora = {62, 119},
  f.inscricaoTransportadora = {62, 133};
  f.volumes = {65, 11}, f.especie = {65, 23}, f.bruto = {65, 117}, f.liquido = {65, 145};
  f.lDeclaracao = {68, 3}, f.primeiraAdicional = 70;
  f.primeiraTributacao = 71, f.cTributacao = {3, 10, 26, 44, 60};
  f.primeiraClassificacao = 73, f.cClassificacoes = 3, f.porLinha = 1;
  f.cliente = {84, 2}, f.valorTotal = {84, 68};
  // Assigning replaces the whole list inherited from the base, so every box to be starred has to
  // be named again.
  f.asteriscos = {{53, 18, "********"},  {53, 45, "********"},  {53, 80, "********"}, {53, 110, "********"},
                  {53, 145, "********"}, {56, 19, "********"},  {56, 45, "********"}, {56, 80, "********"},
                  {56, 110, "********"}, {56, 145, "********"}, {60, 2, "********"}, {60, 92, "*"},
                  {60, 98, "********"},  {60, 133, "********"}, {62, 3, "********"}, {62, 80, "********"},
                  {62, 119, "**"},       {62, 133, "********"}, {65, 5, "********"}, {65, 23, "********"},
                  {65, 117, "********"}, {65, 145, "********"}};
  return f;
}

Forma Morvilo() {
  Forma f = Continuo();
  f.xx = {2, 102}, f.numero = {3, 147}, f.canhoto = {83, 147};
  f.natureza = {9, 3}, f.codigoNatureza = {9, 55};
  f.nome = {12, 3}, f.documento = {12, 104}, f.emissao = {12, 150};
  f.saida = {14, 150}, f.endereco = {14, 3}, f.bairro = {14, 90}, f.cep = {14, 119};
  f.cidade = {16, 3}, f.fone = {16, 66}, f.uf = {16, 95}, f.hora = {16, 150}, f.inscricao = {16, 103};
  f.linhaCabecalho = 26;
  f.extenso = {19, 17};
  // Six titles fit, beside the amount in words rather than below it: the words start at column 17
  // and the titles at column 107.
  f.primeiraTitulo = 19, f.ultimaTitulo = 24;
  f.cIpi = 0;
  f.lTotais1 = 52, f.lTotais2 = 54;
  f.transportadora = {58, 3}, f.tipoFrete = {58, 99}, f.placa = {58, 107}, f.cgcTransportadora = {58, 133};
  f.enderecoTransportadora = {60, 3}, f.cidadeTransportadora = {60, 96}, f.ufTransportadora = {60, 127},
  f.inscricaoTransportadora = {60, 130};
  f.volumes = {62, 11}, f.especie = {62, 23}, f.bruto = {62, 125}, f.liquido = {62, 149};
  // Under this rule company 9 gets a text of its own; the others follow the same path as on the
  // base form.
  f.declaracao = Declaracao::Morvilo, f.lDeclaracao = {64, 3}, f.primeiraAdicional = 66;
  f.primeiraTributacao = 69, f.cTributacao = {3, 12, 26, 46, 65};
  f.primeiraClassificacao = 71, f.cClassificacoes = 3, f.porLinha = 1;
  f.cliente = {84, 40}, f.valorTotal = {84, 108}, f.numeroFinal = {69, 108};
  f.asteriscos = {{52, 19, "********"},  {52, 50, "********"},  {52, 85, "********"}, {52, 115, "********"},
                  {52, 145, "********"}, {54, 19, "********"},  {54, 50, "********"}, {54, 85, "********"},
                  {54, 115, "********"}, {54, 145, "********"}, {58, 3, "********"}, {58, 99, "*"},
                  {58, 107, "********"}, {58, 133, "********"}, {60, 3, "********"}, {60, 96, "********"},
                  {60, 126, "**"},       {60, 133, "********"}, {62, 11, "********"}, {62, 23, "********"},
                  {62, 125, "********"}, {62, 149, "********"}};
  return f;
}

Forma Fenzolas() {
  Forma f = Continuo();
  // Companies 4 and 5 are not sent to their own forms from here; whatever the company, this layout
  // prints.
  f.despacha = false;
  f.xx = {3, 107}, f.numero = {3, 147}, f.fonteNumero = {print::negrito, print::comp12}, f.canhoto = {83, 147};
  f.natureza = {9, 1}, f.codigoNatureza = {9, 62};
  f.nome = {12, 1}, f.documento = {12, 112}, f.emissao = {12, 142};
  f.saida = {14, 142}, f.endereco = {14, 1}, f.bairro = {14, 83}, f.cep = {14, 120};
  f.cidade = {16, 1}, f.fone = {16, 72}, f.uf = {16, 101}, f.hora = {16, 142}, f.inscricao = {16, 107};
  f.linhaCabecalho = 23, f.limite = 32;
  f.extenso = {19, 17};
  f.primeiraTitulo = 18, f.ultimaTitulo = 24;
  // The quantity stands after the unit here, at column 85, though Corpo still prints it before the
  // classification; the order of calls does not matter within a line.
  f.cCodigo = 1, f.cDescricao = 10, f.cClassificacao = 66, f.cSituacao = 73, f.cUnidade = 79, f.cQuantidade = 85,
  f.cPeso = 0, f.cUnitario = 104, f.cTotal = 136, f.cIcms = 150, f.cIpi = 157;
  f.mascaraQuantidade = "000#.###";
  f.cIcmsNota = 11;
  // The comma operator works from left to right, so cTotais2 receives the columns just assigned to
  // cTotais1, not the base ones.
  f.lTotais1 = 59, f.lTotais2 = 61, f.cTotais1 = {17, 50, 82, 115, 150}, f.cTotais2 = f.cTotais1;
  f.transportadora = {64, 3}, f.tipoFrete = {64, 101}, f.placa = {64, 107}, f.cgcTransportadora = {64, 135};
  f.enderecoTransportadora = {66, 3}, f.cidadeTransportadora = {66, 76}, f.ufTransportadora = {66, 129},
  f.inscricaoTransportadora = {66, 135};
  f.volumes = {68, 5}, f.especie = {68, 27}, f.bruto = {68, 123}, f.liquido = {68, 150};
  f.declaracao = Declaracao::Sempre;
  f.primeiraTributacao = 0, f.primeiraClassificacao = 0;
  f.cliente = {83, 35}, f.valorTotal = {83, 100};
  f.asteriscos = {{59, 17, "********"},  {59, 50, "********"},  {59, 82, "********"}, {59, 115, "********"},
                  {59, 150, "********"}, {61, 17, "********"},  {61, 50, "********"}, {61, 82, "********"},
                  {61, 115, "********"}, {61, 150, "********"}, {64, 3, "********"}, {64, 101, "*"},
                  {64, 107, "********"}, {64, 135, "********"}, {66, 3, "********"}, {66, 76, "********"},
                  {66, 129, "**"},       {66, 135, "********"}, {68, 5, "********"}, {68, 27, "********"},
                  {68, 125, "********"}, {68, 150, "********"}};
  return f;
}

// The company is looked up from the selection, and only when the form asks for it. The two
// callbacks hold this function's parameters by reference, so they may be called only before it
// returns.
void ImprimeForma(void* dono, void* impressora, const Forma& f, const nota_avulsa::Layout& l) {
  if (f.despacha)
    impressao::DespachaIrma(impressao::EmpresaDaSelecao(DataModule_Library->Database1),
                            {{4, [&] { ImprimeNotaAvulsaVessaroSelbra(dono, impressora); }},
                             {5, [&] { ImprimeNotaAvulsaVessaroDunqui(dono, impressora); }}});
  nota_avulsa::Imprime(dono, impressora, l);
}

}  // namespace

void ImprimeNotaAvulsaVessaroContinuo(void* dono, void* impressora) {
  // Form and layout are built on the first call and reused by later ones. The layout is made from
  // the form, so the form has to be declared first.
  static const Forma f = Continuo();
  static const nota_avulsa::Layout l = LayoutDa(f);
  ImprimeForma(dono, impressora, f, l);
}
void ImprimeNotaAvulsaVessaroTalpeda(void* dono, void* impressora) {
  static const Forma f = Talpeda();
  static const nota_avulsa::Layout l = LayoutDa(f);
  ImprimeForma(dono, impressora, f, l);
}
void ImprimeNotaAvulsaVessaroMorvilo(void* dono, void* impressora) {
  static const Forma f = Morvilo();
  static const nota_avulsa::Layout l = LayoutDa(f);
  ImprimeForma(dono, impressora, f, l);
}
void ImprimeNotaAvulsaFenzolasColvarim(void* dono, void* impressora) {
  static const Forma f = Fenzolas();
  // The layout carries its own copy of the form; f is passed along beside it because ImprimeForma
  // needs despacha before the layout comes into play.
  static const nota_avulsa::Layout l = LayoutDa(f);
  ImprimeForma(dono, impressora, f, l);
}

void RegistraLayoutsNotaAvulsaContinuo() {
  const std::pair<const char*, void (*)(void*, void*)> layouts[] = {
      {"ImprimeNotaAvulsaVessaroContinuo", &ImprimeNotaAvulsaVessaroContinuo},
      {"ImprimeNotaAvulsaVessaroTalpeda", &ImprimeNotaAvulsaVessaroTalpeda},
      {"ImprimeNotaAvulsaVessaroMorvilo", &ImprimeNotaAvulsaVessaroMorvilo},
      {"ImprimeNotaAvulsaFenzolasColvarim", &ImprimeNotaAvulsaFenzolasColvarim},
  };
  // A new form needs a row in this table as well as its own routine, since nothing else here
  // registers it.
  for (const auto& [nome, rotina] : layouts)
    RegistraLayoutImpressao(nome, TipoImpressao::NotaAvulsa, LayoutImpressao2(rotina));
}
