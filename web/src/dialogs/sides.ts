// The choices "Összehasonlítás" offers; the core runs both sides of each
// and answers their charts, reasons and figures.
export type CompareKindName = 'forwarding' | 'pipe' | 'order';

/// The choices a machine offers, in the order the windows list them.
export function compareKinds(sim: 'varnel' | 'moskar'): CompareKindName[] {
  return sim === 'varnel' ? ['forwarding', 'pipe', 'order'] : ['order'];
}
