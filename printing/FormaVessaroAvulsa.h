#pragma once
// The Vessaro family of the certificate and guide dialog's layouts
// (TF_Rel_Nota_Avulsa_Certificado_Inspecao): the Vessaro, Talpeda, Morvilo,
// VessaroQuarne and Ternilo certificates and the Vessaro, Talpeda,
// VessaroQuarne, Fenzola and Quarne transit guides share one page scheme,
// told here once; each layout unit is its form as data.
//
// The scheme: the edible or inedible variant of the form (edible wins when the
// invoice has both), one item line per report row from the variant's first
// line, the observation cut into pieces of the form's width (at most 8 lines)
// in the last item lines of the first and of the last page, "x" rows over the
// item lines the last page leaves empty, and the whole closing block at the
// foot of every page with that page's totals. The layout keeps its own line
// counter and page sums; it touches the dialog's shared fields only through
// VerificaDiversos, after setting the first row's consignee and destination.
// An observation longer than its 8 lines runs on over further pages, 8 lines
// a page, each closed by its block with zero totals.
class TF_Rel_Nota_Avulsa_Certificado_Inspecao;

namespace vessaro_avulso {

// A place on the form; a line of 0 is not printed.
struct Pos {
  int l = 0, c = 0;
};

// The closing block of a variant.
struct Fechamento {
  Pos notas, serie, peso, quantidade, graus;
  Pos embarque, remetente, firma, marca, consignatario;
  Pos sif, embarcador, transporte, destino, hora, lacre, vias;
  Pos cidade, dia, mes, ano;  // place of issue (right-aligned in 30) and today's date
};

struct Variante {
  int primeira = 0, capacidade = 0;  // first item line, item lines a page
  int colCodigo = 0;                 // the product's code and SIF before the description (0: none)
  int colDescricao = 8, colPeso = 0, colQuantidade = 0, colNatureza = 0;
  int colObservacao = 8, colX = 8;
  int deslocamento = 0;  // added to every column of the variant
  Fechamento fecha;
  // Columns of a page closed before a further item (0: the block's own).
  int consignatarioQuebra = 0, remetenteQuebra = 0, serieTresQuebra = 0;
  // Copies column of the pages closed after the last item (0: the block's own).
  int viasFinal = 0;
};

struct Forma {
  Variante comestivel, naoComestivel;
  const char* firma = "VESSARO";  // fixed text at the block's firm place
  int largura = 120;              // characters of an observation piece and an "x" row
  bool serieTres = false;         // series "1" prints as "3"
  bool sifDigitado = true;        // the typed SIF wins over the company's
  bool horaXs = false;            // "XXXXXX" where no seal time was typed
  const char* ano = "yyyy";
  // The observation follows the last item directly, then one "x" row (Quarne's guide).
  bool observacaoAposItens = false;
  int linhasPagina = 0;  // the form sets its page (lines, eight an inch) on the open job
  const char* marca = nullptr;  // the program marker the edibility query carries after its SELECT
};

// The Vessaro certificate's blocks, which VessaroQuarne and Ternilo print too.
inline constexpr Fechamento kVessaroComestivel{
    {35, 30},  {35, 60}, {35, 80}, {35, 103}, {35, 122}, {37, 37},  {37, 106}, {39, 37},  {},        {39, 106}, {41, 49},
    {41, 106}, {43, 36}, {43, 106}, {45, 49}, {45, 106}, {47, 99}, {50, 64},  {50, 101}, {50, 115}, {50, 150}};
inline constexpr Fechamento kVessaroNaoComestivel{
    {34, 30},  {34, 60}, {34, 78}, {34, 100}, {34, 120}, {36, 37},  {36, 106}, {38, 37},  {},        {38, 106}, {40, 49},
    {40, 106}, {42, 36}, {42, 106}, {45, 49}, {45, 106}, {47, 95}, {49, 62},  {49, 101}, {49, 115}, {49, 150}};

// Prints the whole document of the dialog's invoice on the open job.
void Imprime(TF_Rel_Nota_Avulsa_Certificado_Inspecao& f, const Forma& forma);

}  // namespace vessaro_avulso

// Registers the family's ten layouts under their routine names, for
// billingpatch's certificate and guide exports.
void RegistraLayoutsCertificadoGuiaVessaroAvulso();
